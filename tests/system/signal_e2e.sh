#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A logout, a shutdown or kill in the middle of a recording: the real program under a private Xvfb
# display records by hand from the monitor of a private PulseAudio null sink while a tone is played
# into it, after a word was typed into Comment; then it gets the signal. It must exit with 0 as
# closing its windows does: the file finished, playing through and tagged, and the typed text in
# the settings file.
#
# Usage: signal_e2e.sh FLOORTAPER SYSTEM_PROBE SIGNAL      (KEEP=1 keeps the work folder)
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
signal=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pulse-session.sh"
. "$here/x-session.sh"
. "$here/e2e-session.sh"

rate=44100
mp3_rate=32000
played=3

e2e_begin "signal-$signal"

file=$work/save/signal001.mp3
recording() { [ -s "$file" ]; }

pulse_session_start "$work/pulse" caller || die "no PulseAudio server"
x_session_start --wm "$work/x" || die "no Xvfb display"

e2e_environment
write_settings source=caller.monitor rate="$rate" channels=1 soundactivated=false Comment=Plus FileName=signal

sox -n -r "$rate" -c 1 -b 16 "$work/tone.wav" synth "$played" sine 440 vol 0.5

start_program "$exe"
type_comment " level"
open_record
wait_for 10 capturing || die "the dialog does not capture from the sink's monitor"
sleep 2 # the stream hears the sink about 1.5 s after it connects
keys_to "$dialog" alt+s
play "$work/tone.wav"
wait_for 10 recording || die "nothing was recorded"
sleep 1

kill -s "$signal" "$app_pid"
program_ends "on SIG$signal"

errors=$(decode "$file")
[ -z "$errors" ] || fail "signal001.mp3 does not decode cleanly: $errors"
length=$(decoded_seconds)
echo "signal001.mp3: $(stat -c %s "$file") bytes, $length s decoded"
calc_true "$length >= $played" || fail "signal001.mp3 lasts $length s, $played s were played"
tail -c 128 "$file" | head -c 3 | grep -q '^TAG$' || fail "signal001.mp3 has no tag"
tail -c 128 "$file" | grep -qa 'Plus' || fail "the tag of signal001.mp3 lacks the Comment"
"$probe" settings "$settings" | grep -qx 'Comment=Plus level' || fail "the typed Comment was not saved:
$("$probe" settings "$settings")"

e2e_end "SIG$signal finished the recording as closing the windows does"
