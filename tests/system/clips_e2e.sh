#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Clips counted and told, and Stop with a box up, end to end, read as a screen reader reads the windows (every
# control named, the meters in dB): the real
# program under a private Xvfb display with a private accessibility bus records by hand, mono, from the monitor of
# a null sink on a private PulseAudio server. Ten claps a second apart, each 10 ms of square wave at full scale
# under a faint noise, are played into the sink: while still recording, the Record window must count ten clips.
# The source is then muted: its box comes, and Stop, pressed with the box still up, finishes the file and opens
# the next at once; unmuting closes the box. The file holds the ten claps and decodes cleanly.
#
# Usage: clips_e2e.sh FLOORTAPER SYSTEM_PROBE      (KEEP=1 keeps the work folder)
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
sink=hall
source=$sink.monitor
claps=10

e2e_begin clips

saved() { test -e "$(printf '%s/save/clips%03d.mp3' "$work" "$1")"; }

# record_labels: the texts of the Record window's labels, one a line, as AT-SPI gives them.
record_labels() { atspi_read labels Record; }
boxes() { atspi_read boxes; }
# clips_line: the line that counts the recording's clips and gaps, found by what it is; empty when there is none.
clips_line() { atspi_read described Record "Clips, lost sound and marks" || true; }
clips_counted() { [ "$(clips_line | grep -oE '^[0-9]+')" -ge "$claps" ] 2>/dev/null; }
waiting_shown() { [ "$(status_line)" = "Waiting to record track 001" ] && [[ $(input_line) == "from "* ]]; }
box_up() { [ -n "$(boxes)" ]; }
no_box() { [ -z "$(boxes)" ]; }

pulse_session_start "$work/pulse" || die "no PulseAudio server"
# A sink in the claps' own format, whatever the server's default: nothing converts them on the way.
pactl load-module module-null-sink sink_name="$sink" format=s16le rate="$rate" channels=1 >/dev/null &&
    wait_for_monitor "$sink" || die "no sink $sink"
x_session_start --noreset --wm "$work/x" || die "no Xvfb display"
e2e_environment
atspi_session_start "$work/atspi" || die "no accessibility bus"
write_settings source="$source" rate="$rate" channels=1 soundactivated=false FileName=clips

# The claps, written sample by sample: at full scale, runs of 4 at +32767 and 4 at -32768, which the server passes
# on unchanged; between them a noise at about -60 dBFS, in the same stream, so that it never pulls a clap below
# full scale.
/usr/bin/python3 - "$work/claps.wav" "$rate" "$claps" <<'EOF'
import random, struct, sys, wave
path, rate, claps = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(1)
def noise(seconds):
    return [max(-200, min(200, round(random.gauss(0, 33)))) for _ in range(round(seconds * rate))]
clap = ([32767] * 4 + [-32768] * 4) * round(0.010 * rate / 8)
samples = noise(0.5)
for i in range(claps):
    samples += clap + noise(1.0 - len(clap) / rate if i < claps - 1 else 0.5)
with wave.open(path, "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(rate)
    out.writeframes(struct.pack(f"<{len(samples)}h", *samples))
EOF

description=$("$probe" inputs 2>/dev/null | awk -F '\t' -v s="$source" '$1 == s { print $2 }')
[ -n "$description" ] || die "$source is not among the program's inputs"
muted="$description is muted in the sound settings: nothing is being recorded. Unmute it there."

start_program "$exe"
open_record
wait_for 10 capturing || die "the Record window does not capture from $source"
wait_for 10 waiting_shown || die "AT-SPI does not show the Record window waiting; its labels: $(record_labels | tr '\n' '|')"
[ -z "$(clips_line)" ] || fail "clips told before any sound: $(clips_line)"

# The stream hears the sink about 1.5 s after it connects: a file started before then lacks what it did not hear,
# and is shorter than the presses are apart.
sleep 2
started=$(press_start_stop)
play "$work/claps.wav" "$sink"
wait_for 5 clips_counted || true
told=$(clips_line)
echo "the Record window says: \"$told\""
[ "$told" = "$claps clips" ] || fail "the Record window says \"$told\" for $claps claps; expected \"$claps clips\""
# What a screen reader finds: every control named, the meters in dB of full scale.
for window in Floortaper Record; do
    unnamed=$(atspi_read unnamed "$window" | tr '\n' ' ')
    [ -z "$unnamed" ] || fail "controls without a name in the $window window: $unnamed"
done
level=$(atspi_read value Record "Left level" || true)
echo "the left level reads $level dB"
calc_true "${level:-1} >= -90.3 && ${level:-1} <= 0" || fail "the left level reads \"$level\", not a level in dB"

# Stop with the box up.
pactl set-source-mute "$source" 1
if wait_for 5 box_up; then
    [ "$(boxes)" = "$muted" ] || fail "the Error box says \"$(boxes)\"; expected \"$muted\""
else
    fail "no Error box within 5 s of the mute"
fi
saved 2 && fail "a next file was opened before Stop"
stopped=$(press_start_stop)
wait_for 2 saved 2 || fail "Stop, pressed with the box up, did not open the next file"
[ "$(boxes)" = "$muted" ] || fail "the box did not stay up after Stop"
pactl set-source-mute "$source" 0
wait_for 5 no_box || fail "the box did not go when the source was unmuted"

app_running || die "the program ended"
end_program "$probe" "$dialog"

# ---------------------------------------------------------------------------------------------
file=$work/save/clips001.mp3
[ -s "$file" ] || die "clips001.mp3 is missing or empty"
errors=$(decode "$file")
[ -z "$errors" ] || fail "clips001.mp3 does not decode cleanly: $errors"
length=$(decoded_seconds)
pressed=$(calc "$stopped - $started")
printf 'clips001.mp3: %.2f s; between the presses %.2f s\n' "$length" "$pressed"
calc_true "$length >= $pressed - 0.5 && $length <= $pressed + 0.5" ||
    fail "clips001.mp3 lasts $length s, the presses were $pressed s apart"
# The claps in the file: stretches above half of full scale, apart by more than half a second.
read -r heard span < <(/usr/bin/python3 - "$work/decoded.raw" "$mp3_rate" <<'EOF'
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
loud = [i for i, s in enumerate(samples) if abs(s) > 16384]
starts = [i for n, i in enumerate(loud) if n == 0 or i - loud[n - 1] > int(sys.argv[2]) // 2]
print(len(starts), (starts[-1] - starts[0]) / int(sys.argv[2]) if starts else 0)
EOF
)
printf 'clips001.mp3 holds %d claps over %.2f s\n' "$heard" "$span"
[ "$heard" -eq "$claps" ] || fail "clips001.mp3 holds $heard claps; $claps were played"
calc_true "$span >= $claps - 1 - 0.05 && $span <= $claps - 1 + 0.05" ||
    fail "the claps in clips001.mp3 span $span s; they were played over $((claps - 1)) s"

e2e_end "ten claps told as ten clips; Stop with the box up"
