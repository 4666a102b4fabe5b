#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the program tells about its input, end to end: the real program under a private Xvfb display records by
# hand from the monitor of a null sink on a private sound server, a faint noise playing into it as a microphone
# in a quiet hall gives. Each box it shows, and the status line, are read as a screen reader reads them (through
# AT-SPI, on a private accessibility bus); each box is closed.
#
# Usage: input_checks_e2e.sh FLOORTAPER SYSTEM_PROBE CASE [SERVER]      (KEEP=1 keeps the work folder)
#   CASE freeze3: the program is stopped (SIGSTOP) for 3 s mid-recording; the server keeps what it captured
#     meanwhile, so nothing is lost: no box, and the file lasts as long as the time between the Start and Stop
#     presses (+-0.5 s)
#   CASE freeze32: the same for 32 s at 44.1 kHz stereo; the server keeps about 24 s of it and drops the rest:
#     a box within a few seconds of the thaw tells the lost length (the time between the presses less the file's
#     length, +-1 s) and that the recording goes on in the same file, which it does
#   CASE mute: the source is muted before the Record window opens, unmuted, muted again mid-recording, unmuted,
#     and turned down to volume 0: a box naming it each time it is silenced, no other box, and the input's line
#     under the status line says so while it lasts
#   CASE late: the chosen source is loaded only after the Record window opened: a box says it is not found
#     and that recording starts when it is there, the status line that it waits for it; speech played into it after
#     that is recorded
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
channels=2
mp3_rate=32000
sink=caller
source=$sink.monitor
case $case in
freeze3) frozen_for=3 ;;
freeze32) frozen_for=32 ;;
mute) ;;
late) sink=hall source=hall.monitor ;;
*) echo "unknown case $case" >&2; exit 2 ;;
esac

e2e_begin "input-checks-$case-$server"

saved() { test -e "$(printf '%s/save/check%03d.mp3' "$work" "$1")"; }
box_shown() { ! error_box_gone; }

case $server in
pulseaudio) pulse_session_start "$work/pulse" caller ;;
pipewire) pipewire_session_start "$work/pipewire" caller ;;
*) echo "unknown server $server" >&2; exit 2 ;;
esac || die "no $server server"
x_session_start --noreset --wm "$work/x" || die "no Xvfb display"

e2e_environment
atspi_session_start "$work/atspi" || die "no accessibility bus"
write_settings source="$source" rate="$rate" channels="$channels" soundactivated=false FileName=check

[ "$case" = late ] || play_noise 120 "$rate" "$channels" "$sink"

# ---------------------------------------------------------------------------------------------
case $case in
freeze3 | freeze32)
    start_program "$exe"
    open_record
    wait_for 10 capturing || die "the dialog does not capture from the sink's monitor"
    expect_no_box 2
    started=$(press_start_stop)
    sleep 2
    kill -STOP "$app_pid"
    sleep "$frozen_for"
    kill -CONT "$app_pid"
    thawed=$(now)
    if [ "$case" = freeze3 ]; then
        expect_no_box 6
    elif wait_for 10 box_shown; then
        told_after=$(calc "$(now) - $thawed")
        take_box 1
        echo "the box came $told_after s after the thaw: $box_text"
        calc_true "$told_after <= 6" || fail "the box came $told_after s after the thaw"
        told=$(printf '%s\n' "$box_text" |
            sed -nE '1s/^([0-9]+\.[0-9]) s of sound were lost in check001\.mp3 at ([0-9]+:[0-9]{2}:[0-9]{2})\.$/\1 \2/p')
        [ -n "$told" ] && [ "$(printf '%s\n' "$box_text" | sed -n '2,$p')" = "The recording goes on in the same file." ] ||
            fail "the box does not tell a gap in check001.mp3 as expected"
        read -r told_lost told_at <<<"${told:-0 -}"
    else
        fail "no Error box within 10 s of the thaw"
    fi
    sleep 2
    saved 2 && fail "a new file was opened during the recording"
    stopped=$(press_start_stop)
    wait_for 10 saved 2 || fail "Stop did not open the next file"
    expect_no_box 1
    ;;
mute)
    description=$("$probe" inputs 2>/dev/null | awk -F '\t' -v s="$source" '$1 == s { print $2 }')
    [ -n "$description" ] || die "$source is not among the program's inputs"
    muted="$description is muted in the sound settings: nothing is being recorded. Unmute it there."
    turned_down="$description is turned down to zero in the sound settings: nothing is being recorded. Turn it up there."
    pactl set-source-mute "$source" 1
    start_program "$exe"
    open_record
    expect_box 10 "$muted"
    expect_input 5 "Input muted: $description"
    wait_for 10 capturing || die "the dialog does not capture from the sink's monitor"
    press_start_stop >/dev/null
    pactl set-source-mute "$source" 0
    expect_no_box 3
    [[ $(status_line) == "Recording track 001 "* ]] || fail "the status line says \"$(status_line)\" once unmuted"
    pactl set-source-mute "$source" 1
    expect_box 5 "$muted"
    expect_input 5 "Input muted: $description"
    pactl set-source-mute "$source" 0
    expect_no_box 3
    pactl set-source-volume "$source" 0
    expect_box 5 "$turned_down"
    expect_input 5 "Input turned down to zero: $description"
    pactl set-source-volume "$source" 100%
    expect_no_box 3
    press_start_stop >/dev/null
    wait_for 10 saved 2 || fail "Stop did not open the next file"
    ;;
late)
    espeak-ng -w "$work/raw-speech.wav" "Allemande left your corner, and weave the ring. Swing your partner."
    sox "$work/raw-speech.wav" -r "$rate" -c "$channels" -b 16 "$work/speech.wav" norm -6
    speech_length=$(soxi -D "$work/speech.wav")
    start_program "$exe"
    open_record
    expect_box 10 "Audio input device $source not found. Press Start Recording now and it starts as soon as the device is there."
    expect_input 5 "Input lost: waiting for $source"
    saved 1 || fail "no file was opened while the input was missing"
    # As the box says: Start pressed while the device is away records it once it is there.
    press_start_stop >/dev/null
    pactl load-module module-null-sink sink_name="$sink" >/dev/null
    wait_for 10 capturing || die "the program did not capture from $source once it was there"
    play_noise 60 "$rate" "$channels" "$sink"
    sleep 2 # the stream hears the sink about 1.5 s after it connects
    play "$work/speech.wav" "$sink"
    sleep 0.5
    press_start_stop >/dev/null
    wait_for 10 saved 2 || fail "Stop did not open the next file"
    expect_no_box 1
    ;;
esac

app_running || die "the program ended"
end_program "$probe" "$dialog"

# ---------------------------------------------------------------------------------------------
file=$work/save/check001.mp3
[ -s "$file" ] || die "check001.mp3 is missing or empty"
errors=$(decode "$file")
[ -z "$errors" ] || fail "check001.mp3 does not decode cleanly: $errors"
length=$(decoded_seconds)
printf 'check001.mp3: %.2f s\n' "$length"
case $case in
freeze3 | freeze32)
    pressed=$(calc "$stopped - $started")
    lost=$(calc "$pressed - $length")
    printf 'between the presses %.2f s, so %.2f s lost\n' "$pressed" "$lost"
    if [ "$case" = freeze3 ]; then
        calc_true "$lost >= -0.5 && $lost <= 0.5" || fail "the file lasts $length s, the presses were $pressed s apart"
    else
        # The server dropped the part of the freeze it had no room for; a lost second or so would test little.
        calc_true "$lost >= 3" || fail "only $lost s were lost: the server kept more than expected"
        calc_true "${told_lost:-0} >= $lost - 1 && ${told_lost:-0} <= $lost + 1" ||
            fail "the box told ${told_lost:-no} s lost (at ${told_at:-}), $lost s were lost"
    fi
    ;;
late)
    loud=$(loud_seconds)
    printf 'speech over %.2f s, %.2f s were played\n' "${loud:-0}" "$speech_length"
    calc_true "${loud:-0} >= $speech_length - 0.5 && ${loud:-0} <= $speech_length + 0.5" ||
        fail "check001.mp3 holds ${loud:-0} s of sound, the speech took $speech_length s"
    ;;
esac

e2e_end "input checks ($case, $server) as expected"
