#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set Levels in a noisy hall, end to end: the real program under a private Xvfb display with a window manager and a
# private accessibility bus records, sound activated, from the monitor of a null sink on a private PulseAudio server,
# with the default levels. Pink noise near -29 dBFS, a hall of chatter and fans, plays into the sink all the while:
# the default Start Level takes it for a calling, and the first recording starts on it. Set Levels is pressed
# through AT-SPI; when the window asks for the calling, ten seconds of calling are played; the levels it suggests
# are kept with Use These Levels, which must reach the settings file. The recording under way then stops by itself,
# and two tips of different lengths played over the hall's floor become a file each, of the tip's own length.
#
# The calling is espeak-ng's speech over the caller's music (a chord, two beats a second): a tip as the hall hears
# it. Speech alone falls to the hall's level between its words, which a Start Time of 0.75 s does not let through;
# Set Levels then says so instead (the rule's own test holds that case).
#
# A tip that follows the end of the last file by less than the Stop Time (20 s) begins its file where the last one
# ended, and the file ends the Stop Time after the tip's last sound: it lasts the quiet before the tip, the tip and
# the Stop Time, give or take the meter's rise and fall and the encoder's delay. The quiet is timed from when the
# status line said the last file ended, which it says a little after it did.
#
# Usage: set_levels_e2e.sh FLOORTAPER SYSTEM_PROBE      (KEEP=1 keeps the work folder)
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pulse-session.sh"
. "$here/x-session.sh"
. "$here/atspi-session.sh"
. "$here/e2e-session.sh"

rate=44100
mp3_rate=32000
stop_time=20

e2e_begin set-levels

levels_line() { atspi_read described Record Levels || true; }
levels_shows() { [ "$(levels_line)" = "$1" ]; }
# expect_levels SECONDS TEXT: the line of Set Levels says TEXT within SECONDS.
expect_levels() { wait_for "$1" levels_shows "$2" || die "the levels' line says \"$(levels_line)\"; expected \"$2\""; }
status_begins() { [[ $(status_line) == "$1"* ]]; }
suggested() { [[ $(levels_line) == "The hall reads "* || $(levels_line) == "Your calling "* ]]; }
press() { atspi_read press Record "$1" || die "the button \"$1\" could not be pressed through AT-SPI"; }
saved() { test -s "$(printf '%s/save/hall%03d.mp3' "$work" "$1")"; }

# ---------------------------------------------------------------------------------------------
# The sounds.
sound=$work/sound
mkdir -p "$sound"
fmt=(-r "$rate" -c 1 -b 16)
# rms_dbfs WAV: its RMS level in dB of full scale.
rms_dbfs() { sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ { printf "%.2f", 20 * log($3) / log(10) }'; }
sox -n "${fmt[@]}" "$sound/pink.wav" synth 240 pinknoise
sox "$sound/pink.wav" "$sound/hall.wav" gain "$(calc "-29 - $(rms_dbfs "$sound/pink.wav")")"
echo "the hall: pink noise at $(rms_dbfs "$sound/hall.wav") dBFS RMS"
sox -n -r "$rate" -c 3 -b 16 "$sound/chord.wav" synth 30 sine 220 sine 277.18 sine 329.63
sox "$sound/chord.wav" "${fmt[@]}" "$sound/music.wav" remix 1-3 tremolo 2 40 gain -n -12
# call NAME SECONDS TEXT: NAME.wav, the text called over the music, cut to SECONDS.
call() {
    espeak-ng -w "$sound/said-$1.wav" "$3"
    sox "$sound/said-$1.wav" "${fmt[@]}" "$sound/speech-$1.wav" norm -6 repeat 3
    sox -m -v 1 "$sound/speech-$1.wav" -v 1 "$sound/music.wav" "$sound/$1.wav" trim 0 "$2"
}
call calling 9.5 "Allemande left your corner, and weave the ring. Swing your partner, and promenade home."
call tip1 6 "Heads square through four, then right and left through. Swing thru, boys run right."
call tip2 12 "Sides lead right and circle to a line. Pass the ocean, girls trade, recycle."

# ---------------------------------------------------------------------------------------------
# Sound server, display, settings: sound activation with the default levels and times.
pulse_session_start "$work/pulse" caller || die "no PulseAudio server"
x_session_start --noreset --wm "$work/x" || die "no Xvfb display"
e2e_environment
atspi_session_start "$work/atspi" || die "no accessibility bus"
write_settings source=caller.monitor rate="$rate" channels=1 soundactivated=true FileName=hall

play_behind "$sound/hall.wav"
start_program "$exe"
open_record
wait_for 10 capturing || die "the Record window does not capture from caller.monitor"
expect_levels 5 "Start Level 5, Stop Level 5"
wait_for 10 status_begins "Recording track 001" || die "the hall started no recording: $(status_line)"
echo "with the default levels the hall started a recording: $(status_line)"

# ---------------------------------------------------------------------------------------------
# Set Levels.
press "Set Levels"
expect_levels 5 "Listening to the hall: leave it as it is between tips"
expect_levels 15 "Now call as you would, for about 10 seconds"
play "$sound/calling.wav"
wait_for 5 suggested || die "no levels suggested; the levels' line says \"$(levels_line)\""
said=$(levels_line)
echo "Set Levels says: \"$said\""
[[ $said =~ ^The\ hall\ reads\ ([0-9]+),\ your\ calling\ ([0-9]+)\.\ Start\ Level\ ([0-9]+),\ Stop\ Level\ ([0-9]+)\.$ ]] ||
    die "Set Levels suggests no levels: \"$said\""
hall=${BASH_REMATCH[1]} calling=${BASH_REMATCH[2]} start=${BASH_REMATCH[3]} stop=${BASH_REMATCH[4]}
[ "$hall" -ge 8 ] && [ "$hall" -le 16 ] || fail "the hall near -29 dBFS reads $hall"
[ "$hall" -lt "$stop" ] && [ "$stop" -lt "$start" ] && [ "$start" -lt "$calling" ] ||
    fail "the levels do not lie between the hall and the calling: \"$said\""
status_begins "Recording track 001" || fail "the recording under way did not go on: $(status_line)"

press "Use These Levels"
expect_levels 5 "Start Level $start, Stop Level $stop"
kept=$("$probe" settings "$settings" | grep -E '^(startlevel|stoplevel)=' | tr '\n' ' ')
[ "$kept" = "startlevel=$start stoplevel=$stop " ] || fail "the settings file holds \"$kept\"; Use These Levels kept $start and $stop"

# The hall is below the Stop Level now: the recording ends after the Stop Time, and the next one waits.
expect_status $((stop_time + 8)) "Waiting to record track 002"
ended=$(now)
wait_for 5 saved 1 || fail "hall001.mp3 was not finished"

# ---------------------------------------------------------------------------------------------
# Two tips over the hall's floor.
quiet=()
for tip in 1 2; do
    sleep $((tip + 1))
    quiet+=("$(calc "$(now) - $ended")")
    play "$sound/tip$tip.wav"
    status_begins "Recording track 00$((tip + 1))" || fail "tip $tip did not start a recording: $(status_line)"
    expect_status $((stop_time + 5)) "Waiting to record track 00$((tip + 2))"
    ended=$(now)
done

app_running || die "the program ended"
end_program "$probe" "$dialog"
kill "$noise_pid" 2>/dev/null || true
wait "$noise_pid" 2>/dev/null || true
noise_pid=""

# ---------------------------------------------------------------------------------------------
# check_tip NUMBER TIP QUIET: hallNUMBER.mp3 decodes cleanly and lasts QUIET seconds, TIP.wav and the Stop Time.
check_tip() {
    local file length tip
    file=$(printf '%s/save/hall%03d.mp3' "$work" "$1")
    [ -s "$file" ] || { fail "$(basename "$file") is missing or empty"; return; }
    errors=$(decode "$file")
    [ -z "$errors" ] || fail "$(basename "$file") does not decode cleanly: $errors"
    length=$(decoded_seconds)
    tip=$(soxi -D "$sound/$2.wav")
    expected=$(calc "$3 + $tip + $stop_time")
    printf '%s: %.2f s for a tip of %.2f s after %.2f s of quiet\n' "$(basename "$file")" "$length" "$tip" "$3"
    calc_true "$length >= $expected - 0.3 && $length <= $expected + 0.7" ||
        fail "$(basename "$file") lasts $length s; the quiet, the tip and the Stop Time make $expected s"
}
check_tip 2 tip1 "${quiet[0]}"
check_tip 3 tip2 "${quiet[1]}"
[ ! -e "$work/save/hall004.mp3" ] || [ ! -s "$work/save/hall004.mp3" ] || fail "the hall made a fourth recording"

e2e_end "the hall set the levels, and two tips made two files of their own lengths"
