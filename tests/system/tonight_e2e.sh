#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tonight's list, a tip's title and its playback at the break, end to end under the window manager, read as a
# screen reader reads the windows: the real program records a tip by hand, with a mark, from the monitor of a null
# sink on a private PulseAudio server. Tonight's list then reads it row by row; a title typed for it reaches its
# tags; Play sends it through the output chosen in Settings (a second null sink, the headphones), whose monitor
# hears the sound while the default output hears nothing of it; Next Mark goes to the mark; and a start of the
# next recording silences the headphones at once, with Play disabled while it records.
#
# Usage: tonight_e2e.sh FLOORTAPER SYSTEM_PROBE      (KEEP=1 keeps the work folder)
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pulse-session.sh"
. "$here/x-session.sh"
. "$here/atspi-session.sh"
. "$here/e2e-session.sh"

mp3_rate=32000
heard_rate=8000
listener_pids=()

e2e_begin tonight

playback_line() { atspi_read described Record "Where the recording plays, and how far it has played" || true; }
playing_shown() { [[ $(playback_line) == "Playing through Headphones "* ]]; }
not_playing() { [ "$(playback_line)" = "Not playing" ]; }
# listed: Tonight's list reads as a header and at least a row; list holds what it read.
listed() { list=$(atspi_read rows Record Tonight) && [ "$(wc -l <<<"$list")" -ge 2 ]; }
titled() { [ "$(ffprobe -v error -show_entries format_tags=title -of default=nw=1:nk=1 "$work/save/tonight001.mp3")" = "$1" ]; }
# listen SINK FILE: records the monitor of SINK into FILE, mono at heard_rate, in the background.
listen() {
    parec -d "$1.monitor" --raw --format=s16le --channels=1 --rate=$heard_rate >"$2" &
    listener_pids+=($!)
}
# loudest FILE FROM TO: the largest sample of FILE between FROM and TO seconds after its start.
loudest() {
    /usr/bin/python3 - "$@" "$heard_rate" <<'PY'
import array, sys
path, start, end, rate = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
samples = array.array("h", open(path, "rb").read())[int(start * rate):int(end * rate)]
print(max((abs(s) for s in samples), default=0))
PY
}

pulse_session_start "$work/pulse" || die "no PulseAudio server"
# Headphones that start playing at once: a null sink that rewinds holds a new stream back for about 1.7 s.
pactl load-module module-null-sink sink_name=headphones norewinds=1 sink_properties=device.description=Headphones \
    >/dev/null && wait_for_monitor headphones || die "no sink headphones"
x_session_start --noreset --wm "$work/x" || die "no Xvfb display"
e2e_environment
atspi_session_start "$work/atspi" || die "no accessibility bus"
write_settings source=caller.monitor rate=44100 channels=2 soundactivated=false FileName=tonight \
    PlayThrough=headphones Artist=Cora

espeak-ng -w "$work/said.wav" "Allemande left your corner, and weave the ring. Swing your partner, and promenade."
sox "$work/said.wav" -r 44100 -c 2 -b 16 "$work/speech.wav" norm -6 pad 0.2 0.2

start_program "$exe"
open_record
wait_for 10 capturing || die "the Record window does not capture from caller.monitor"
# The stream hears the sink about 1.5 s after it connects.
sleep 2
press_start_stop >/dev/null
play_behind "$work/speech.wav"
sleep 2
keys_to "$dialog" alt+m
wait "$noise_pid" || die "paplay failed"
sleep 0.5
press_start_stop >/dev/null

keys_to "$dialog" alt+t
wait_for 10 listed || die "Tonight's list shows no recording; it reads: $(tr '\n' '|' <<<"${list:-}")"
header=$(sed -n 1p <<<"$list")
[ "$header" = "$(printf 'No.\tTitle\tBegan\tLength\tMarks\tGaps\tClips')" ] || fail "the list's columns read \"$header\""
row=$(sed -n 2p <<<"$list")
echo "Tonight's list reads: $row"
IFS=$'\t' read -r number title began length marks gaps clips <<<"$row"
[ "$number $title $marks" = "001 tonight001 1" ] || fail "the row reads \"$row\"; expected 001, tonight001 and 1 mark"
[[ $began =~ ^[0-9]{2}:[0-9]{2}$ ]] || fail "the row's start reads \"$began\""
[[ $length =~ ^0:0[4-9]$ ]] || fail "the row's length reads \"$length\" for a tip of about 6 s"
[ -z "$gaps$clips" ] || fail "the row tells gaps or clips: \"$gaps\" \"$clips\""
[ -z "$(atspi_read unnamed Record | tr '\n' ' ')" ] || fail "controls without a name: $(atspi_read unnamed Record)"

keys_to "$dialog" alt+i ctrl+a
xdotool type --delay 20 "Singing call"
xdotool key Return
wait_for 10 titled "Singing call" || fail "the title did not reach the file's tag"

listen headphones "$work/headphones.raw"
listen caller "$work/default.raw"
listening=$(now)
keys_to "$dialog" alt+p
pressed=$(now)
wait_for 5 playing_shown || fail "the playback line says \"$(playback_line)\" after Play"
echo "the playback line reads: $(playback_line)"
sleep 1
keys_to "$dialog" alt+k
sleep 0.5
[[ $(playback_line) =~ of\ 0:0 ]] && position=$(playback_line | grep -oE '[0-9]+:[0-9]+' | head -n1)
echo "after Next Mark: $(playback_line)"
[[ ${position:-0:00} > "0:01" ]] || fail "Next Mark did not go to the mark, 2 s in: \"$(playback_line)\""
started=$(press_start_stop)
wait_for 2 not_playing || fail "the playback line says \"$(playback_line)\" once a recording started"
[ -z "$(atspi_read states Record Play | grep -x sensitive)" ] || fail "Play can be pressed while recording"
sleep 1.5
kill "${listener_pids[@]}"
wait "${listener_pids[@]}" 2>/dev/null || true
listener_pids=()
press_start_stop >/dev/null

heard=$(loudest "$work/headphones.raw" "$(calc "$pressed - $listening + 0.3")" "$(calc "$started - $listening")")
after=$(loudest "$work/headphones.raw" "$(calc "$started - $listening + 0.3")" 100)
default=$(loudest "$work/default.raw" 0 100)
echo "loudest sample: headphones while playing $heard, after the start $after; the default output $default"
[ "$heard" -gt 3000 ] || fail "the headphones heard nothing of the tip (loudest sample $heard)"
[ "$after" -eq 0 ] || fail "the headphones still played 0.3 s after a recording started (loudest sample $after)"
[ "$default" -eq 0 ] || fail "the default output heard the playback (loudest sample $default)"

app_running || die "the program ended"
end_program "$probe" "$dialog"
e2e_end "tonight's list read, a title written, a tip played through the headphones and stopped by a start"
