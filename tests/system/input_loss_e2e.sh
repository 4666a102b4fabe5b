#!/usr/bin/env bash
# The sound device goes away in the middle of a recording and comes back: the real program under a
# private Xvfb display records by hand from the monitor of a private PulseAudio null sink while
# speech is played into it; then the source is taken away and brought back, and more speech is
# played. The recording before the loss must be a whole file, and the speech after the return
# must be in a later file, recorded without pressing Start again.
#
# Usage: input_loss_e2e.sh FLOORTAPER SYSTEM_PROBE CASE      (KEEP=1 keeps the work folder)
#   CASE module: the null sink's module is unloaded and loaded again (a cable pulled and put back)
#   CASE server: the PulseAudio server is killed and started again at once, as a service manager
#     does (Qt 5's PulseAudio plugin connects to the server again once, 3 s after losing it)
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
case=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pulse-session.sh"
. "$here/x-session.sh"
. "$here/e2e-session.sh"

rate=44100
mp3_rate=32000
gone_for=3 # seconds the source stays away
[ "$case" != server ] || gone_for=0
# Qt's PulseAudio plugin prints a line for every batch it fails to read until the loss is noticed
# (about 50 in 2 s); once it is noticed, the program prints nothing while it waits.
max_log_lines=80

e2e_begin input-loss

error_box_gone() { ! xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1; }
saved() { test -e "$(printf '%s/save/loss%03d.mp3' "$work" "$1")"; }

# ---------------------------------------------------------------------------------------------
sound=$work/sound
mkdir -p "$sound"
say() {
    espeak-ng -w "$sound/raw-$1.wav" "$2"
    sox "$sound/raw-$1.wav" -r "$rate" -c 1 -b 16 "$sound/$1.wav" norm -6
}
say before "Allemande left your corner, and weave the ring. Swing your partner."
say after "Sides right and left through, then pass the ocean."
before_length=$(soxi -D "$sound/before.wav")
after_length=$(soxi -D "$sound/after.wav")

pulse_session_start "$work/pulse" caller || die "no PulseAudio server"
x_session_start "$work/x" || die "no Xvfb display"

e2e_environment
cat >"$XDG_CONFIG_HOME/velmar/floortaper.ini" <<EOT
[General]
source=caller.monitor
rate=$rate
channels=1
soundactivated=false
savefolder=$work/save
MP3Channels=0
MP3Frequency=7
MP3Bitrate=7
FileName=loss
RecLevel=100
EOT

start_program "$exe"
open_record
wait_for 10 saved 1 || die "the dialog opened no file"
wait_for 10 capturing || die "the dialog does not capture from the sink's monitor"
sleep 2 # the stream hears the sink about 1.5 s after it connects
xdotool windowfocus --sync "$dialog"
xdotool key alt+s
started=$SECONDS
play "$sound/before.wav"
sleep 0.5

lost_at=$SECONDS
case $case in
module) pactl unload-module "$(pactl list short modules | awk '$2 == "module-null-sink" { print $1 }')" ;;
server) pulse_session_stop "$work/pulse" ;;
*) die "unknown case $case" ;;
esac
wait_for 10 saved 2 || die "no next file was opened after the source went away"
echo "loss noticed in $((SECONDS - lost_at)) s"
noticed_lines=$(wc -l <"$work/app.log")
sleep "$gone_for"
lost_lines=$(($(wc -l <"$work/app.log") - noticed_lines))
echo "program output while the source was away: $lost_lines lines"
((lost_lines <= 2)) || fail "the program printed $lost_lines lines while the source was away"
case $case in
module) pactl load-module module-null-sink sink_name=caller >/dev/null ;;
server) pulse_session_start "$work/pulse" caller || die "PulseAudio did not start again" ;;
esac
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Error$' | head -n1) || die "no Error box for the lost input"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for 20 capturing || die "capture did not come back after the source returned"
echo "capture back $((SECONDS - lost_at)) s after the loss"
wait_for 5 error_box_gone || fail "the Error box did not close"
sleep 2
play "$sound/after.wav"
sleep 1
app_running || die "the program ended"
xdotool windowfocus --sync "$dialog"
xdotool key alt+s
wait_for 10 saved 3 || fail "Stop did not open the next file: the recording did not go on after the return"
end_program "$probe" "$dialog"

# ---------------------------------------------------------------------------------------------
log_lines=$(wc -l <"$work/app.log")
echo "program output: $log_lines lines"
((log_lines <= max_log_lines)) || fail "the program printed $log_lines lines (at most $max_log_lines)"

# seconds FILE / loud_seconds FILE: decoded length, and the length of what is louder than silence.
decode() { ffmpeg -nostdin -v error -i "$1" -f s16le -acodec pcm_s16le -ac 1 - 2>&1 >"$work/decoded.raw"; }
seconds() { calc "$(stat -c %s "$work/decoded.raw") / 2 / $mp3_rate"; }
loud_seconds() {
    sox -t raw -r "$mp3_rate" -e signed -b 16 -c 1 "$work/decoded.raw" -n silence 1 0.05 1% reverse silence 1 0.05 1% \
        reverse stat 2>&1 | awk '/^Length/ { print $3 }'
}

ls -l "$work/save"
for track in 1 2; do
    f=$(printf '%s/save/loss%03d.mp3' "$work" "$track")
    [ -s "$f" ] || {
        fail "$(basename "$f") is missing or empty"
        continue
    }
    errors=$(decode "$f")
    [ -z "$errors" ] || fail "$(basename "$f") does not decode cleanly: $errors"
    length=$(seconds)
    loud=$(loud_seconds)
    printf '%s  %.2f s, speech over %.2f s\n' "$(basename "$f")" "$length" "${loud:-0}"
    if [ "$track" = 1 ]; then
        # Recorded from the Start press to the loss, which is noticed 2 s after the source went.
        calc_true "$length >= $before_length && $length <= $lost_at - $started + 4" ||
            fail "loss001.mp3 lasts $length s; the speech before the loss took $before_length s"
        calc_true "${loud:-0} >= $before_length - 0.5" || fail "loss001.mp3 holds ${loud:-0} s of speech"
    else
        calc_true "${loud:-0} >= $after_length - 0.5" ||
            fail "loss002.mp3 holds ${loud:-0} s of speech, the speech after the return took $after_length s"
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "--- program output"
    tail -n 40 "$work/app.log"
    exit 1
fi
echo "input loss ($case) recovered as expected"
