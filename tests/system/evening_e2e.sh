#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole evening, end to end: the real program under a private Xvfb display records from the
# monitor of a private PulseAudio null sink while a spoken "evening" is played into the sink.
# The program is driven as a user drives it (clicks at the widgets, keyboard, window close) and
# the numbered MP3 files, their tags and the settings file are checked afterwards; the Record window's status
# line, Last line and room left as a screen reader reads them (through AT-SPI).
#
# Usage: evening_e2e.sh FLOORTAPER SYSTEM_PROBE      (KEEP=1 keeps the work folder)
#
# The evening: a 20 ms beep, then three passages of speech made by espeak-ng, each brought to a
# peak of -6 dBFS, the second one split by a 1.0 s pause; passages are 3.5 s apart; a faint
# white noise (the hall) runs under everything.
# Trigger settings, chosen from what the program's level readout gives for these sounds (the
# meter's integer arithmetic run over the evening): the hall noise reads 1, speech 5 to 35 with
# dips to 0 between words, the beep 24 for one check and then 12, 6, 4.
#   start level 5, start time 0.30 s: passages start on their first word; the beep stays at or
#     above 5 for at most three checks (0.15 s), half of the six needed.
#   stop level 3, stop time 2.00 s: the noise (1) counts as quiet; the 1.0 s pause inside a
#     passage is half the stop time, the 3.5 s gaps leave 1.5 s after each stop.
# A file begins with the lead-in the program keeps while waiting: from where the passage began (the
# first sound after at least the stop time below the stop level) and 0.5 s before it, but not before
# the previous file's end. The first passage follows 2.5 s of quiet after the beep: its file begins
# 0.5 s before its first sound. The later ones follow 1.5 s of quiet after the last stop, less than
# the stop time: their files begin at that stop, 1.5 s before their first sound less the meter's
# fall. Each file must begin within 0.3 s of that.
# Expected length of a file: lead-in + passage + stop time. The start time is not added: it is the
# passage's own first 0.3 s. A file is shorter by the meter's rise and longer by the meter's fall
# at the stop, so it passes within -0.2 s to +0.35 s of it.
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pulse-session.sh"
. "$here/x-session.sh"
. "$here/atspi-session.sh"
. "$here/e2e-session.sh"

rate=44100
start_level=5 start_time=30 stop_level=3 stop_time=200
lead_ins=(0.5 1.5 1.5) lead_in_tolerance=0.3
tolerance_below=0.2 tolerance_above=0.35
# Sound starts where it stays above this level for 20 ms; the hall noise peaks below 2 % once decoded.
loud=5%
mp3_rate=32000 mp3_frame_bytes=288 # MPEG-1 layer III, 64 kbit/s at 32 kHz: 144 * 64000 / 32000

e2e_begin evening

# first_sound SOX_INPUT...: seconds before the sound starts.
first_sound() {
    sox "$@" "$work/heard.wav" silence 1 0.02 "$loud"
    calc "$(sox "$@" -n stat 2>&1 | awk '/^Length/ { print $3 }') - $(soxi -D "$work/heard.wav")"
}

# ---------------------------------------------------------------------------------------------
# The evening.
sound=$work/sound
mkdir -p "$sound"
fmt=(-r "$rate" -c 2 -b 16)

say() {
    espeak-ng -w "$sound/raw-$1.wav" "$2"
    sox "$sound/raw-$1.wav" "${fmt[@]}" "$sound/$1.wav" \
        silence 1 0.02 1% reverse silence 1 0.02 1% reverse norm -6
}
quiet() { sox -n "${fmt[@]}" "$sound/$1.wav" trim 0 "$2"; }
length() { soxi -D "$sound/$1.wav"; }

say p1 "Allemande left your corner, and weave the ring. Swing your partner."
say p2a "All four ladies chain across the set."
say p2b "Everybody swing, and promenade home."
say p3 "Sides right and left through, then pass the ocean."
sox -n "${fmt[@]}" "$sound/beep.wav" synth 0.02 sine 1000 vol 0.5
quiet lead 1.0
quiet afterbeep 2.5
quiet gap 3.5
quiet pause 1.0
quiet tail 0.5
(cd "$sound" && sox lead.wav beep.wav afterbeep.wav p1.wav gap.wav p2a.wav pause.wav p2b.wav gap.wav p3.wav \
    tail.wav clean.wav)
sox -n "${fmt[@]}" "$sound/hall.wav" synth "$(length clean)" whitenoise vol 0.01
sox -m -v 1 "$sound/clean.wav" -v 1 "$sound/hall.wav" "$sound/evening.wav"

passages=("$(length p1)" "$(calc "$(length p2a) + 1.0 + $(length p2b)")" "$(length p3)")
# A faint first sound (the s of "Sides") reaches the threshold later; a file's lead-in is measured
# against the same threshold on its passage.
first_sounds=()
for p in p1 p2a p3; do
    first_sounds+=("$(first_sound "$sound/$p.wav")")
done
echo "evening: $(length evening) s, passages ${passages[*]} s"

# ---------------------------------------------------------------------------------------------
# Sound server, display, settings.
pulse_session_start "$work/pulse" caller || die "no PulseAudio server"
x_session_start --noreset --wm "$work/x" || die "no Xvfb display"

e2e_environment
atspi_session_start "$work/atspi" || die "no accessibility bus"

"$probe" inputs >"$work/inputs" 2>/dev/null
cut -f1 "$work/inputs" | grep -qFx caller.monitor ||
    die "the sink monitor is not a capture device; devices: $(tr '\n' ' ' <"$work/inputs")"

# Comment is completed by typing in the main window; the rest is prepared here. The artist holds
# one character inside Latin-1 (e with diaeresis) and one outside it (oe ligature), in the
# settings file's own escapes.
write_settings source=caller.monitor rate="$rate" channels=2 soundactivated=true startlevel="$start_level" \
    starttime="$start_time" stoplevel="$stop_level" stoptime="$stop_time" MP3Encoding=0 MP3Quality=1 \
    'Artist=Zo\xeb D\x153' 'Album=Spring Fling Hall B' Comment=Plus Year=2024 FileName=evening

dialog_keys="MP3Bitrate=7
MP3Channels=0
MP3Encoding=0
MP3Frequency=7
MP3Quality=1
channels=2
rate=$rate
savefolder=$work/save
soundactivated=true
source=caller.monitor
startlevel=$start_level
starttime=$start_time
stoplevel=$stop_level
stoptime=$stop_time"
window_keys="Album=Spring Fling Hall B
Artist=Zoë Dœ
Comment=Plus
FileName=evening
RecLevel=100
Year=2024"
prepared=$(printf '%s\n%s\n' "$window_keys" "$dialog_keys" | LC_ALL=C sort)
[ "$("$probe" settings "$settings")" = "$prepared" ] || die "the prepared settings file does not read as intended"

# ---------------------------------------------------------------------------------------------
# The user's evening.
start_program "$exe"
type_comment " level"
open_record

wait_for 10 test -e "$work/save/evening001.mp3" || die "the dialog opened no file"
wait_for 10 capturing || die "the dialog does not capture from the sink's monitor"
sleep 2 # the stream hears the sink about 1.5 s after it connects

played_at=$SECONDS
play "$sound/evening.wav"
echo "played the evening in $((SECONDS - played_at)) s"
no_gl_driver # the last passage is still being recorded

# The last stop comes stop time after the last passage; it opens the waiting file N+1.
waiting=$(printf '%s/save/evening%03d.mp3' "$work" $((${#passages[@]} + 1)))
wait_for 15 test -e "$waiting" || fail "no file $(basename "$waiting") opened after the last passage"
sleep 1

# What the window says once the evening is over.
status=$(status_line)
input=$(input_line)
last_line=$(atspi_read described Record "Last recording" || true)
room=$(atspi_read described Record "Room left" || true)
echo "the Record window reads: \"$status\", \"$input\", \"$last_line\", \"$room\""
description=$(awk -F '\t' '$1 == "caller.monitor" { print $2 }' "$work/inputs")
shown_as "$status" "$(printf 'Waiting to record track %03d' $((${#passages[@]} + 1)))" ||
    fail "the status line reads \"$status\" after the evening"
[ "$input" = "from $description" ] || fail "the input's line reads \"$input\" after the evening"
[[ $last_line =~ ^Last:\ 0:00:([0-9]{2})\ -?[0-9]+\.[0-9]dB$ ]] ||
    fail "the Last line reads \"$last_line\""
last_shown=${BASH_REMATCH[1]:-}
[[ $room =~ ^Room\ for\ ([0-9]+\ h(\ [0-9]+\ min)?|[0-9]+\ min|[0-9]+\ s)$ ]] || fail "the room left reads \"$room\""

app_running || die "the program ended during the evening"
end_program "$probe" "$dialog"

# ---------------------------------------------------------------------------------------------
# Checks.

# field BYTES WIDTH: the bytes (printf escapes allowed), then zero bytes up to the width.
field() {
    printf '%b' "$1"
    head -c $(($2 - $(printf '%b' "$1" | wc -c))) /dev/zero
}
expected_tag() {
    printf 'TAG'
    head -c 30 /dev/zero
    field 'Zo\xeb D?' 30
    field 'Spring Fling Hall B' 30
    field '2024' 4
    field 'Plus level' 28
    printf '\000%b\377' "\\x$(printf '%02x' "$1")"
}

mapfile -t made < <(cd "$work/save" && ls)
recorded=()
for f in "${made[@]}"; do
    [ -s "$work/save/$f" ] && recorded+=("$f")
done
echo "passages played: ${#passages[@]}, files made: ${#recorded[@]} (all files: ${made[*]})"
expected_names=()
for ((i = 1; i <= ${#passages[@]}; i++)); do
    expected_names+=("$(printf 'evening%03d.mp3' "$i")")
done
[ "${recorded[*]}" = "${expected_names[*]}" ] || fail "recorded files are '${recorded[*]}', expected '${expected_names[*]}'"
# The empty waiting file goes when the Record window closes.
[ "${made[*]}" = "${expected_names[*]}" ] || fail "files in the save folder: ${made[*]}"

for ((i = 0; i < ${#recorded[@]} && i < ${#passages[@]}; i++)); do
    f=$work/save/${recorded[$i]}
    track=$((i + 1))
    name=${recorded[$i]}

    errors=$(decode "$f")
    [ -z "$errors" ] || fail "$name does not decode cleanly: $errors"
    format=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels,bit_rate \
        -of csv=p=0 "$f")
    [ "$format" = "mp3,$mp3_rate,1,64000" ] || fail "$name: stream $format, expected mp3,$mp3_rate,1,64000"
    duration=$(decoded_seconds)
    if ((track == ${#passages[@]})) && [ -n "${last_shown:-}" ]; then
        calc_true "$duration - 0.2 >= $((10#$last_shown)) && $duration - 0.2 < $((10#$last_shown)) + 1" ||
            fail "the Last line gave 0:00:$last_shown for $name, which lasts $duration s"
    fi
    lead_in=${lead_ins[$i]}
    expected=$(calc "$lead_in + ${passages[$i]} + $stop_time / 100")
    difference=$(calc "$duration - $expected")
    heard=$(calc "$(first_sound -t s16 -r "$mp3_rate" -c 1 "$work/decoded.raw") - ${first_sounds[$i]}")
    printf '%s  lead-in %.2f s  %.2f s  expected %.2f s  difference %+.2f s  ' \
        "$name" "$heard" "$duration" "$expected" "$difference"

    size=$(stat -c %s "$f")
    tail -c 128 "$f" >"$work/tag.bin"
    expected_tag "$track" >"$work/expected-tag.bin"
    printf 'track %d\n' "$(od -An -tu1 -j126 -N1 "$work/tag.bin")"
    if calc_true "$heard < $lead_in - $lead_in_tolerance || $heard > $lead_in + $lead_in_tolerance"; then
        fail "$name begins $heard s before its passage's first sound, expected $lead_in s (+-$lead_in_tolerance s)"
    fi
    if calc_true "$difference < -$tolerance_below || $difference > $tolerance_above"; then
        fail "$name lasts $duration s, expected $expected s (-$tolerance_below/+$tolerance_above)"
    fi
    if ! cmp -s "$work/tag.bin" "$work/expected-tag.bin"; then
        fail "$name: tag differs"
        od -An -c "$work/tag.bin"
        od -An -c "$work/expected-tag.bin"
    fi
    # In front, the ID3v2 tag: a 10-byte header whose last four bytes give the rest's size, 7 bits each.
    read -r -a head < <(od -An -tu1 -N10 "$f")
    [ "${head[*]:0:5}" = "73 68 51 3 0" ] || fail "$name does not start with an ID3v2.3 tag"
    front=$((10 + (head[6] << 21 | head[7] << 14 | head[8] << 7 | head[9])))
    texts=$(PYTHONIOENCODING=utf-8 /usr/bin/python3 -c '
import sys
from mutagen.id3 import ID3
tag = ID3(sys.argv[1], translate=False, load_v1=False)
for frame in ("TIT2", "TPE1", "TALB", "TYER", "COMM", "TRCK"):
    print(frame + "=" + str(tag.getall(frame)[0].text[0]))' "$f")
    expected_texts=$(printf 'TIT2=%s\nTPE1=Zoë Dœ\nTALB=Spring Fling Hall B\nTYER=2024\nCOMM=Plus level\nTRCK=%d' \
        "${name%.mp3}" "$track")
    [ "$texts" = "$expected_texts" ] || fail "$name: ID3v2 texts
$texts
expected
$expected_texts"
    problems=$(mp3val "$f" | grep -E '^(WARNING|ERROR)') && fail "$name: mp3val says $problems"
    # Frames of a fixed size and nothing else between the tags: also proves there is no partial frame
    # from an unfinished write.
    audio=$((size - front - 128))
    ((audio % mp3_frame_bytes == 0)) || fail "$name: $audio bytes of audio are not whole frames"
    od -An -tx1 -j "$front" -N4 "$f" | grep -qE '^ ff f[a-f]' ||
        fail "$name does not start with an MPEG frame after its ID3v2 tag"
    # The first frame is the Info frame players take the length from, filled in at the finish.
    head -c $((front + mp3_frame_bytes)) "$f" | tail -c "$mp3_frame_bytes" | grep -qa 'Info' ||
        fail "$name does not start with an Info frame"
done

expected_settings=$(printf '%s\n%s\n' "${window_keys/Comment=Plus/Comment=Plus level}" "$dialog_keys" | LC_ALL=C sort)
saved=$("$probe" settings "$settings")
[ "$saved" = "$expected_settings" ] || fail "settings file after exit:
$(diff <(echo "$expected_settings") <(echo "$saved"))"

e2e_end "evening recorded as expected"
