#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a disk that loses its power or syncs slowly, end to end: the real program under a private Xvfb display
# with a window manager, read through AT-SPI, records a tone played into a private PulseAudio null sink; its settings
# folder and its Save To folder are on the forgetting disk of forgetful_fs.py (forgetful-session.sh).
#
# Usage: disk_e2e.sh FLOORTAPER SYSTEM_PROBE CASE      (KEEP=1 keeps the work folder)
#   CASE power_cut: 20 s into a recording the program is killed and the power cut at once; started again on the disk
#     as it came back, it mends the file, says so, and the file keeps at least 18.7 s of the 20
#   CASE slow_sync: every sync takes 3 s; while a tone of changing level plays, the level meter never stands still
#     for 1.5 s, Stop ends the recording on the status line within 0.5 s, the window closed right after says it
#     is writing the recording to the disk until it goes, and the file holds the whole recording
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
case=$3
here=$(cd "$(dirname "$0")" && pwd)
# Without the kernel's FUSE device (a container started without it) no forgetting disk can be mounted: skipped, as
# ctest reports, rather than failed.
if [ ! -c /dev/fuse ]; then
    echo "SKIP: /dev/fuse is missing, so the forgetting disk cannot be mounted"
    exit 77
fi
. "$here/pulse-session.sh"
. "$here/x-session.sh"
. "$here/atspi-session.sh"
. "$here/forgetful-session.sh"
. "$here/e2e-session.sh"

case $case in
power_cut | slow_sync) ;;
*) echo "unknown case $case" >&2; exit 2 ;;
esac

rate=44100
mp3_rate=32000
recorded=20.0
least_kept=18.7
longest_stall=1.5
longest_stop=0.5

e2e_begin "disk-$case"
disk_cleanup() {
    local status=$?
    [ -z "${watch_pid:-}" ] || kill "$watch_pid" 2>/dev/null || true
    # Nothing of the program may hold the disk as it is taken away.
    [ -z "$app_pid" ] || kill -KILL "$app_pid" 2>/dev/null || true
    forgetful_stop "$work/fs"
    (exit "$status")
    e2e_cleanup
}
trap disk_cleanup EXIT

disk=$work/disk mnt=$work/mnt
file=$mnt/save/cut001.mp3
recording() { [[ $(status_line) == "Recording track 001"* ]]; }

pulse_session_start "$work/pulse" caller || die "no PulseAudio server"
x_session_start --noreset --wm "$work/x" || die "no Xvfb display"
e2e_environment
atspi_session_start "$work/atspi" || die "no accessibility bus"
# The settings as they were on the disk long before: written to it directly, so that they outlast the cut.
mkdir -p "$disk/config/velmar" "$disk/save" "$work/home"
XDG_CONFIG_HOME=$disk/config write_settings source=caller.monitor rate="$rate" channels=1 soundactivated=false \
    FileName=cut Artist="Ann Lee"
sed -i "s|^savefolder=.*|savefolder=$mnt/save|" "$settings"
export XDG_CONFIG_HOME=$mnt/config
program_runner=(env HOME="$work/home")

# start_recording: opens the Record window on the tone playing and starts recording with Alt+S.
start_recording() {
    start_program "$exe"
    open_record
    wait_for 20 capturing || die "the Record window does not capture from caller.monitor"
    sleep 2 # the stream hears the sink about 1.5 s after it connects
    press_start_stop >/dev/null
}

case $case in
power_cut)
    sox -n -r "$rate" -c 1 -b 16 "$work/tone.wav" synth 60 sine 440 vol 0.5
    forgetful_mount "$work/fs" "$disk" "$mnt" || die "the forgetting disk could not be mounted"
    play_behind "$work/tone.wav"
    start_recording
    wait_for 10 recording || die "the status line says \"$(status_line)\" after Start"
    started=$(now)
    sleep "$(calc "$started + $recorded - $(now)")"
    kill -KILL "$app_pid"
    forgetful_cut "$work/fs" || die "the power could not be cut"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "killed and cut $(calc "$(now) - $started") s after the status line said Recording; on the disk after the cut:"
    (cd "$disk" && find . -type f -printf '  %P %s bytes\n' | sort)
    cat "$work/fs/fs.log"

    forgetful_mount "$work/fs" "$disk" "$mnt" || die "the forgetting disk could not be mounted again"
    (cd "$(dirname "$exe")" && exec "${program_runner[@]}" "$exe") >"$work/app.log" 2>&1 &
    app_pid=$!
    first=$(timeout 60 xdotool search --sync --onlyvisible --name '^Floortaper$' | head -n1) ||
        die "the program showed no window when started again"
    recovered_box() { said=$(atspi_read boxes Floortaper) && [ -n "$said" ]; }
    told=""
    if wait_for 5 recovered_box; then
        echo "started again, the program says: \"$said\""
        if [[ $said =~ ^"Recovered cut001.mp3 ("([0-9]+):([0-9]{2})") from the last run"$ ]]; then
            told=$((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]}))
        else
            fail "started again, the program says \"$said\"; expected \"Recovered cut001.mp3 (m:ss) from the last run\""
        fi
        keys_to "$first" Return
    else
        fail "started again, the program said nothing of a recovered file"
    fi
    main=$(timeout 10 xdotool search --sync --onlyvisible --name '^Floortaper$' | head -n1) ||
        die "the main window did not appear"
    wait_for 5 atspi_read text Floortaper Artist >/dev/null || die "the main window did not appear"
    "$probe" close "$main"
    program_ends "when its main window closed"

    [ -s "$file" ] || die "cut001.mp3 is gone or empty after the restart"
    errors=$(decode "$file")
    [ -z "$errors" ] || fail "the mended cut001.mp3 does not decode cleanly: $errors"
    kept=$(decoded_seconds)
    echo "figures: kept $kept s of the $recorded s recorded before the power cut"
    calc_true "$kept >= $least_kept" || fail "cut001.mp3 kept $kept s of $recorded s; at least $least_kept s expected"
    [ -z "$told" ] || calc_true "$told <= $kept + 0.5 && $told >= $kept - 1" ||
        fail "the program said it recovered $told s, the file decodes to $kept s"
    ;;

slow_sync)
    # Its level swings up and down twice a second, so that the level meter is always moving.
    sox -n -r "$rate" -c 1 -b 16 "$work/tone.wav" synth 60 sine 440 tremolo 2 90 vol 0.5
    forgetful_mount "$work/fs" "$disk" "$mnt" --sync-delay 3 || die "the forgetting disk could not be mounted"
    play_behind "$work/tone.wav"
    start_recording
    "$here/atspi_watch.py" Record "Left level" Status >"$work/watch.log" 2>"$work/watch.err" &
    watch_pid=$!
    wait_for 10 recording || die "the status line says \"$(status_line)\" after Start"
    sleep "$recorded"
    stopped=$(press_start_stop)
    # Until a reading after Stop no longer says Recording, however long that takes the program.
    stop_read() { awk -v stopped="$stopped" '$1 >= stopped && $4 != "Recording" { found = 1 } END { exit !found }' "$work/watch.log"; }
    wait_for 30 stop_read || true
    kill "$watch_pid"
    wait "$watch_pid" 2>/dev/null || true
    watch_pid=""
    [ -s "$work/watch.log" ] || die "the meters could not be read: $(cat "$work/watch.err")"
    # From the readings (START END VALUE STATUS...): when the status line first said Recording, when it first no longer
    # did after Stop, and the longest time until Stop that the level meter read one value before a reading gave another.
    read -r began ended stall stall_at < <(awk -v stopped="$stopped" '
        began == "" { if ($4 == "Recording") { began = $2; value = $3; since = $1 }; next }
        ended == "" {
            t = $1 < stopped ? $1 : stopped
            if ($3 != value || $1 >= stopped) {
                if (t - since > stall) { stall = t - since; at = since }
                value = $3; since = t
            }
            if ($1 >= stopped && $4 != "Recording") ended = $2
        }
        END { printf "%s %s %.3f %.3f\n", began == "" ? "-" : began, ended == "" ? "-" : ended, stall, at - began }' \
        "$work/watch.log")
    [ "$began" != - ] || die "the status line never said Recording in the readings"
    [ "$ended" != - ] || die "the status line still said Recording 30 s after Stop"
    stop_delay=$(calc "$ended - $stopped")
    echo "figures: the level meter stood still for at most $stall s (from $stall_at s into the recording)," \
        "the status line left Recording $stop_delay s after Stop"
    calc_true "$stall < $longest_stall" ||
        fail "the level meter stood still for $stall s, $stall_at s into the recording, while the tone played"
    calc_true "$stop_delay <= $longest_stop" || fail "the status line left Recording $stop_delay s after Stop"
    last_read() { shown=$(atspi_read described Record "Last recording") && [ -n "$shown" ]; }
    wait_for 10 last_read || fail "the Last line could not be read"
    # Closed while the disk still syncs, the window says so and goes once the disk has it all.
    exit_at=$(now)
    keys_to "$dialog" alt+x
    expect_status 2 "Writing the recording to the disk"
    wait_for 60 no_record_window || die "the Record window was still open 60 s after Alt+X"
    echo "figures: the Record window closed $(calc "$(now) - $exit_at") s after Alt+X"
    "$probe" close "$main"
    program_ends "when its main window closed"

    errors=$(decode "$file")
    [ -z "$errors" ] || fail "cut001.mp3 does not decode cleanly: $errors"
    length=$(decoded_seconds)
    until_stop=$(calc "$stopped - $began")
    echo "figures: cut001.mp3 decodes to $length s; Stop was pressed $until_stop s after the status line said" \
        "Recording; the window shows \"$shown\""
    calc_true "$length >= $until_stop - 0.3" ||
        fail "cut001.mp3 decodes to $length s, Stop was pressed $until_stop s after the status line said Recording"
    # The Last line counts whole seconds.
    if [[ $shown =~ ^"Last: "([0-9]+):([0-9]{2}):([0-9]{2}) ]]; then
        clock=$((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}))
        calc_true "$length >= $clock - 0.3 && $length < $clock + 1.3" ||
            fail "cut001.mp3 decodes to $length s, the Last line shows \"$shown\""
    else
        fail "the Last line reads \"$shown\""
    fi
    ;;
esac

e2e_end "disk ($case): what was recorded is on the disk"
