#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new user's first evening, end to end: the real program under a private Xvfb display starts with no settings
# file at all and a home folder without a Music folder. The user types a file name, opens Record, presses Start,
# calls, presses Stop and closes the program. With nothing chosen, the program must record the sound server's
# default input and save into the desktop's Music folder, $HOME/Music, which it makes.
#
# The sound server has two inputs besides the monitors of its two sinks: first "laptop_mic", which hears what is
# played into the sink "other" (Laptop), then "hall_mic" (Hall Microphone), which hears the sink "caller" and is
# the server's default input. A tone plays into "other" from a second before the speech played into "caller" to
# three seconds after it: a program that took the first input, or the wrong one, records the tone's length.
#
# Usage: first_run_e2e.sh FLOORTAPER SYSTEM_PROBE [SERVER [USER]]      (KEEP=1 keeps the work folder)
#   SERVER pulseaudio (default) or pipewire (PipeWire with its PulseAudio service)
#   USER root (default): the program runs as the script's own user, in CI root
#   USER user: the program runs as an unprivileged user (uid and gid 65534, nobody) when the script runs as root,
#     with its own home, settings and runtime folders; as the script's own user otherwise
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
server=${3:-pulseaudio}
user=${4:-root}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pulse-session.sh"
. "$here/pipewire-session.sh"
. "$here/x-session.sh"
. "$here/atspi-session.sh"
. "$here/e2e-session.sh"

case $server in
pulseaudio | pipewire) ;;
*) echo "unknown server $server" >&2; exit 2 ;;
esac
case $user in
root | user) ;;
*) echo "unknown user $user" >&2; exit 2 ;;
esac
program_uid=$(id -u) program_gid=$(id -g)
if [ "$user" = user ] && [ "$program_uid" -eq 0 ]; then
    program_uid=65534 program_gid=65534
fi

rate=44100
name=first-night
tone_longer=3 # seconds: the tone starts 1 s before the speech and ends 2 s after it

# That user must enter the work folder: where TMPDIR is a folder only its owner enters, /tmp, which every user may.
if [ "$program_uid" -ne "$(id -u)" ] &&
    ! setpriv --reuid="$program_uid" --regid="$program_gid" --clear-groups test -x "${TMPDIR:-/tmp}"; then
    export TMPDIR=/tmp
fi
e2e_begin "first-run-$server-$user"

# The folders the program is given, no others: an empty settings folder and a home folder without Music.
home=$work/home
music=$home/Music
first_file=$music/${name}001.mp3
mkdir -p "$home" "$work/config" "$work/bin" && mkdir -m 700 "$work/runtime"
# The script's own clients (pactl, paplay, system_probe) keep their settings and runtime files out of those.
export XDG_CONFIG_HOME=$work/tools/config XDG_RUNTIME_DIR=$work/tools/runtime
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
program_env=(HOME="$home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime")

# The program runs from a copy beside its guide and icon, in a folder every user can read: the build tree may
# sit in a home folder of mode 700.
for f in "$exe" "$(dirname "$exe")/Floortaper.html" "$(dirname "$exe")/microphone.png"; do
    [ ! -e "$f" ] || cp "$f" "$work/bin/"
done
exe=$work/bin/$(basename "$exe")

if [ "$program_uid" -ne "$(id -u)" ]; then
    # The user enters the work folder but cannot list it, and owns the folders it is given.
    chmod 711 "$work"
    chown "$program_uid:$program_gid" "$home" "$work/config" "$work/runtime"
    # A sanitizer build reads its suppressions as that user: a copy it can read.
    if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]+) ]]; then
        cp "${BASH_REMATCH[1]}" "$work/bin/lsan.supp"
        program_env+=(LSAN_OPTIONS="${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/bin/lsan.supp}")
    fi
    program_runner=(setpriv --reuid="$program_uid" --regid="$program_gid" --clear-groups env "${program_env[@]}")
else
    program_runner=(env "${program_env[@]}")
fi

# ---------------------------------------------------------------------------------------------
# The call and the tone.
sound=$work/sound
mkdir -p "$sound"
espeak-ng -w "$sound/raw.wav" "Square your sets. Bow to your partner, and corners all. Circle left, and allemande left."
sox "$sound/raw.wav" -r "$rate" -c 1 -b 16 "$sound/speech.wav" \
    silence 1 0.02 1% reverse silence 1 0.02 1% reverse norm -6
speech_length=$(soxi -D "$sound/speech.wav")
sox -n -r "$rate" -c 1 -b 16 "$sound/tone.wav" synth "$(calc "$speech_length + $tone_longer")" sine 440 vol 0.3
echo "speech: $speech_length s; tone: $(soxi -D "$sound/tone.wav") s"

# ---------------------------------------------------------------------------------------------
# Sound server, display.
case $server in
pulseaudio) pulse_session_start "$work/pulse" caller && session=$work/pulse ;;
pipewire) pipewire_session_start "$work/pipewire" caller && session=$work/pipewire ;;
esac || die "no $server server"
# module-remap-source makes a source that is no sink's monitor. PipeWire's PulseAudio service (0.3.65) has it
# too, as a loopback of its own. Both servers take a description with a space when the whole property list is
# quoted, the value inside it quoted again.
pactl load-module module-null-sink sink_name=other sink_properties=device.description=Laptop >/dev/null &&
    pactl load-module module-remap-source master=other.monitor source_name=laptop_mic \
        "source_properties='device.description=\"Laptop Microphone\"'" >/dev/null &&
    pactl load-module module-remap-source master=caller.monitor source_name=hall_mic \
        "source_properties='device.description=\"Hall Microphone\"'" >/dev/null &&
    pactl set-default-source hall_mic ||
    die "the $server server did not take the two microphones"
if [ "$program_uid" -ne "$(id -u)" ]; then
    # The session folder is the script user's alone; the socket in it takes any client (no cookie needed).
    chmod 711 "$session" "$session/pulse"
fi
x_session_start --noreset --wm "$work/x" || die "no Xvfb display"
e2e_toolkit
# The desktop's session and accessibility buses are the user's own.
[ "$program_uid" -eq "$(id -u)" ] ||
    atspi_runner=(setpriv --reuid="$program_uid" --regid="$program_gid" --clear-groups env HOME="$home")
atspi_session_start "$work/atspi" || die "no accessibility bus"

if [ "$program_uid" -ne "$(id -u)" ]; then
    "${program_runner[@]}" sh -c 'test -x "$1" && test -w "$2"' - "$exe" "$home" ||
        die "user $program_uid cannot reach $work (TMPDIR must be a folder other users can enter)"
    "${program_runner[@]}" pactl info >/dev/null || die "user $program_uid cannot reach the $server server"
fi

# The program's list: the default input is there, but not first.
"$probe" inputs >"$work/inputs" 2>/dev/null
cut -f1 "$work/inputs" | grep -qFx hall_mic || die "hall_mic is not a capture device; devices: $(tr '\n' ' ' <"$work/inputs")"
[ "$(head -n1 "$work/inputs" | cut -f1)" = laptop_mic ] ||
    die "laptop_mic is not the first capture device; devices: $(tr '\n' ' ' <"$work/inputs")"
[ "$(pactl get-default-source)" = hall_mic ] || die "the server's default source is $(pactl get-default-source)"

# program_source: the name of the source the program records from, empty while it records none.
program_source() {
    local index
    index=$(pactl list source-outputs | awk -v pid="\"$app_pid\"" '
        /^Source Output #/ { source = "" }
        $1 == "Source:" { source = $2 }
        $1 == "application.process.id" && $3 == pid { print source; exit }')
    [ -z "$index" ] || pactl list short sources | awk -v i="$index" '$1 == i { print $2 }'
}
recording_from_program() { [ -n "$(program_source)" ]; }
file_exists() { test -e "$music/$1"; }

# ---------------------------------------------------------------------------------------------
# The first evening.

# mp3s_in_root: the MP3 files in /, where a program without a save folder may write.
mp3s_in_root() { find / -maxdepth 1 -name '*.mp3' -printf '%f\n' | sort; }
root_before=$(mp3s_in_root)
# root_made: those this run added.
root_made() { comm -13 <(echo "$root_before") <(mp3s_in_root); }
# remove_root_made: those of them named as this test names its files are removed once the program is gone, also
# when the test stops early, so that the next run starts as this one did.
remove_root_made() {
    local f
    while read -r f; do
        [[ -z $f || $f != "$name"* ]] || { rm -f "/$f" && echo "removed /$f, made by the program"; }
    done < <(root_made)
}
trap 'e2e_cleanup; remove_root_made' EXIT

start_program "$exe"
running_as=$(ps -o uid= -p "$app_pid" | tr -d ' ')
[ "$running_as" = "$program_uid" ] || fail "the program runs as uid $running_as, expected $program_uid"

# The File Name field: x 90 to 321 and y 150 to 170 of the central widget, under the menu bar of 21 pixels.
xdotool mousemove --window "$main" 300 181 click 1
xdotool key ctrl+a
xdotool type --delay 20 "$name"
open_record
expect_no_box 3
expect_status 10 "Waiting to record track 001"
expect_input 10 "from Hall Microphone"
wait_for 10 recording_from_program || die "the Record window records from no source"
source=$(program_source)
[ "$source" = hall_mic ] || fail "the program records from $source, not the server's default source hall_mic"

keys_to "$dialog" alt+s
play_behind "$sound/tone.wav" other
sleep 1
play "$sound/speech.wav" caller
wait "$noise_pid" || die "paplay of the tone failed"
noise_pid=""
sleep 0.5
app_running || die "the program ended while recording"
keys_to "$dialog" alt+s
wait_for 10 file_exists "${name}002.mp3" || fail "Stop opened no next file in $music"
end_program "$probe" "$dialog"

# ---------------------------------------------------------------------------------------------
# Checks.
if [ ! -d "$music" ]; then
    fail "the program made no folder $music"
else
    [ "$(ls -A "$music")" = "$(basename "$first_file")" ] || fail "$music holds: $(ls -A "$music" | tr '\n' ' ')"
    [ "$(stat -c %u "$music")" = "$program_uid" ] || fail "$music is owned by uid $(stat -c %u "$music")"
fi
elsewhere=$(find "$work" -name '*.mp3' ! -path "$music/*")
[ -z "$elsewhere" ] || fail "MP3 files outside $music: $elsewhere"
root_new=$(root_made)
[ -z "$root_new" ] || fail "MP3 files made in /: $(echo $root_new)"

if [ -s "$first_file" ]; then
    errors=$(decode "$first_file")
    [ -z "$errors" ] || fail "$(basename "$first_file") does not decode cleanly: $errors"
    mp3_rate=$(ffprobe -v error -select_streams a:0 -show_entries stream=sample_rate -of csv=p=0 "$first_file")
    length=$(decoded_seconds)
    loud=$(loud_seconds)
    printf '%s  %.2f s, sound over %.2f s; speech %.2f s\n' "$(basename "$first_file")" "$length" "${loud:-0}" \
        "$speech_length"
    calc_true "${loud:-0} >= $speech_length - 0.5 && ${loud:-0} <= $speech_length + 0.5" ||
        fail "$(basename "$first_file") holds ${loud:-0} s of sound; the speech took $speech_length s, the tone" \
            "into the other input $(calc "$speech_length + $tone_longer") s"
else
    fail "$first_file is missing or empty"
fi

settings=$work/config/velmar/floortaper.ini
if [ -f "$settings" ]; then
    "$probe" settings "$settings" | grep -qx "FileName=$name" || fail "the typed file name was not saved:
$("$probe" settings "$settings")"
else
    fail "no settings file $settings after the first run"
fi

e2e_end "first run ($server, uid $program_uid) recorded the default input into $music"
