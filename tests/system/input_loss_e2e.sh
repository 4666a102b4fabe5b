#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound device goes away in the middle of a recording and comes back: the real program under a
# private Xvfb display records by hand from the monitor of a null sink with a long, real-world name
# while speech is played into it; a second sink's monitor is there all the time, as a laptop's own
# microphone is. Then the source is taken away and brought back, and more speech is played. The
# recording before the loss must be a whole file holding nothing of the other source, and the
# speech after the return must be in a later file, recorded without pressing Start again. While the source is
# away, its box and the input's line under the status line say so, read as a screen reader reads them (through
# AT-SPI).
#
# Usage: input_loss_e2e.sh FLOORTAPER SYSTEM_PROBE CASE [SERVER]      (KEEP=1 keeps the work folder)
#   CASE unplug: the sink's module is unloaded and loaded again 3 s later (a cable pulled and put
#     back); a tone is played into the other sink meanwhile
#   CASE server: the server is killed and started again at once, as a service manager does
#   CASE restart: the server is killed and started again 10 s later, as a desktop update does
#   SERVER pulseaudio (default) or pipewire (PipeWire with its PulseAudio service)
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
case=$3
server=${4:-pulseaudio}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pulse-session.sh"
. "$here/pipewire-session.sh"
. "$here/x-session.sh"
. "$here/atspi-session.sh"
. "$here/e2e-session.sh"

rate=44100
mp3_rate=32000
sink=alsa_output.usb-Burr-Brown_from_TI_USB_Audio_CODEC-00.analog-stereo
source=$sink.monitor
case $case in
unplug) gone_for=3 ;;
server) gone_for=0 ;;
restart) gone_for=10 ;;
*) echo "unknown case $case" >&2; exit 2 ;;
esac
# A loss and a return each say a line or two at most, whoever says them.
max_log_lines=10

e2e_begin "input-loss-$case-$server"

saved() { test -e "$(printf '%s/save/loss%03d.mp3' "$work" "$1")"; }
box_says() { [ "$(atspi_read boxes)" = "$1" ]; }

server_start() {
    case $server in
    pulseaudio) pulse_session_start "$work/pulse" "$sink" ;;
    pipewire) pipewire_session_start "$work/pipewire" "$sink" ;;
    esac && pactl load-module module-null-sink sink_name=other sink_properties=device.description=Laptop >/dev/null
}
server_stop() {
    case $server in
    pulseaudio) pulse_session_stop "$work/pulse" ;;
    pipewire) pipewire_session_stop "$work/pipewire" ;;
    esac
}

# ---------------------------------------------------------------------------------------------
sound=$work/sound
mkdir -p "$sound"
say() {
    espeak-ng -w "$sound/raw-$1.wav" "$2"
    sox "$sound/raw-$1.wav" -r "$rate" -c 1 -b 16 "$sound/$1.wav" norm -6
}
say before "Allemande left your corner, and weave the ring. Swing your partner."
say after "Sides right and left through, then pass the ocean."
sox -n -r "$rate" -c 1 -b 16 "$sound/other.wav" synth 2 sine 440 vol 0.5
before_length=$(soxi -D "$sound/before.wav")
after_length=$(soxi -D "$sound/after.wav")

server_start || die "no $server server"
x_session_start --noreset --wm "$work/x" || die "no Xvfb display"

e2e_environment
atspi_session_start "$work/atspi" || die "no accessibility bus"

# The device list: the server's sources by their descriptions, nothing else (no ALSA pseudo-devices).
"$probe" inputs >"$work/inputs" 2>/dev/null
pactl list short sources | cut -f2 | sort >"$work/sources"
cut -f1 "$work/inputs" | sort | cmp -s - "$work/sources" ||
    die "the device list is not the server's sources: $(cut -f1 "$work/inputs" | tr '\n' ' ')"
description=$(awk -F '\t' -v s="$source" '$1 == s { print $2 }' "$work/inputs")
[[ $description == "Monitor of "* ]] || fail "$source is listed as '$description'"

write_settings source="$source" rate="$rate" channels=1 soundactivated=false FileName=loss

start_program "$exe"
open_record
wait_for 10 saved 1 || die "the dialog opened no file"
wait_for 10 capturing || die "the dialog does not capture from the sink's monitor"
sleep 2 # the stream hears the sink about 1.5 s after it connects
keys_to "$dialog" alt+s
started=$SECONDS
play "$sound/before.wav" "$sink"
sleep 0.5

lost_at=$SECONDS
case $case in
unplug) pactl unload-module "$(pactl list short modules | awk -v s="sink_name=$sink" '$0 ~ s { print $1 }')" ;;
*) server_stop ;;
esac
gone=$(now)
# The loss finishes the file and opens the next, as the status turns to "Input lost".
wait_for 10 saved 2 || die "no next file was opened after the source went away"
noticed=$(calc "$(now) - $gone")
echo "loss noticed in $noticed s"
# The box stays while the source is away; a server back at once may take it away before it can be seen.
if ((gone_for > 0)); then
    timeout 10 xdotool search --sync --onlyvisible --name '^Error$' >/dev/null || die "no Error box for the lost input"
    lost_box="Audio input device $description stopped. Plug it back in: the recording goes on by itself in the next file."
    wait_for 5 box_says "$lost_box" || fail "the Error box says \"$(atspi_read boxes)\"; expected \"$lost_box\""
    expect_input 5 "Input lost: waiting for $description"
fi
[ "$case" != unplug ] || calc_true "$noticed <= 1" || fail "the unplugged source was noticed after $noticed s"
noticed_lines=$(wc -l <"$work/app.log")
[ "$case" != unplug ] || play "$sound/other.wav" other
sleep "$gone_for"
lost_lines=$(($(wc -l <"$work/app.log") - noticed_lines))
echo "program output while the source was away: $lost_lines lines"
((lost_lines <= 2)) || fail "the program printed $lost_lines lines while the source was away"
case $case in
unplug) pactl load-module module-null-sink sink_name="$sink" >/dev/null ;;
*) server_start || die "the $server server did not start again" ;;
esac
returned=$(now)
wait_for 20 capturing || die "capture did not come back after the source returned"
resumed=$(calc "$(now) - $returned")
echo "capture back $resumed s after the source returned"
[ "$case" != restart ] || calc_true "$resumed <= 3" || fail "capture came back $resumed s after the server"
wait_for 5 error_box_gone || fail "the Error box did not close by itself once the input was back"
recording_next() { [[ $(status_line) == "Recording track 002 "* ]]; }
wait_for 5 recording_next || fail "the status line says \"$(status_line)\" once the input was back"
sleep 2
play "$sound/after.wav" "$sink"
sleep 1
app_running || die "the program ended"
keys_to "$dialog" alt+s
wait_for 10 saved 3 || fail "Stop did not open the next file: the recording did not go on after the return"
error_box_gone || fail "a second Error box was shown for the same loss"
end_program "$probe" "$dialog"

# ---------------------------------------------------------------------------------------------
log_lines=$(wc -l <"$work/app.log")
echo "program output: $log_lines lines"
((log_lines <= max_log_lines)) || fail "the program printed $log_lines lines (at most $max_log_lines)"

ls -l "$work/save"
for track in 1 2; do
    f=$(printf '%s/save/loss%03d.mp3' "$work" "$track")
    [ -s "$f" ] || {
        fail "$(basename "$f") is missing or empty"
        continue
    }
    errors=$(decode "$f")
    [ -z "$errors" ] || fail "$(basename "$f") does not decode cleanly: $errors"
    length=$(decoded_seconds)
    loud=$(loud_seconds)
    printf '%s  %.2f s, speech over %.2f s\n' "$(basename "$f")" "$length" "${loud:-0}"
    if [ "$track" = 1 ]; then
        # Recorded from the Start press to the loss, and nothing from the other source after it.
        calc_true "$length >= $before_length && $length <= $lost_at - $started + 2" ||
            fail "loss001.mp3 lasts $length s; the speech before the loss took $before_length s"
        calc_true "${loud:-0} >= $before_length - 0.5 && ${loud:-0} <= $before_length + 0.5" ||
            fail "loss001.mp3 holds ${loud:-0} s of sound; the speech before the loss took $before_length s"
    else
        calc_true "${loud:-0} >= $after_length - 0.5 && ${loud:-0} <= $after_length + 0.5" ||
            fail "loss002.mp3 holds ${loud:-0} s of sound, the speech after the return took $after_length s"
    fi
done

e2e_end "input loss ($case, $server) recovered as expected"
