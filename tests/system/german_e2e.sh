#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in German, as a German-speaking caller's desktop has it: the real program under a private Xvfb display
# with a window manager, its language from LANGUAGE, read through AT-SPI as a screen reader reads it. The main
# window, Settings and the Record window, opened by their German keys, carry no English name or description
# that the translation has a German one for (the Record window with tonight's list shown), and the status line
# speaks German. Hilfe opens the German guide.
#
# Usage: german_e2e.sh FLOORTAPER SYSTEM_PROBE TS_FILE      (KEEP=1 keeps the work folder)
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
ts=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pulse-session.sh"
. "$here/x-session.sh"
. "$here/atspi-session.sh"
. "$here/e2e-session.sh"

e2e_begin german

# The English texts the translation says otherwise, without their mnemonics' &, one a line.
/usr/bin/python3 - "$ts" >"$work/english" <<'PY'
import sys, xml.etree.ElementTree as ET
for message in ET.parse(sys.argv[1]).getroot().iter("message"):
    source = message.findtext("source").replace("&", "")
    translation = message.find("translation")
    forms = [form.text or "" for form in translation.iter("numerusform")] or [translation.text or ""]
    if all(form.replace("&", "") != source for form in forms):
        print(source)
PY
[ -s "$work/english" ] || die "no translated texts in $ts"

# english_left TITLE: fails on every name or description in window TITLE that is one of those English texts.
english_left() {
    atspi_read names "$1" >"$work/names" || fail "no window \"$1\" to read"
    local left
    left=$(grep -Fxf "$work/english" "$work/names" || true)
    [ -z "$left" ] || fail "English left in \"$1\": $(echo "$left" | tr '\n' '|')"
}
window_shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
window_up() { [ -n "$(window_shown "$1")" ]; }
window_gone() { ! window_up "$1"; }

pulse_session_start "$work/pulse" caller || die "no PulseAudio server"
x_session_start --noreset --wm "$work/x" || die "no Xvfb display"
e2e_environment
atspi_session_start "$work/atspi" || die "no accessibility bus"
write_settings source=caller.monitor rate=44100 channels=1 soundactivated=false FileName=abend
# The desktop's opener as Help runs it: it writes the URL it was given.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
program_runner=(env -u LC_ALL -u LC_MESSAGES LANGUAGE=de LANG=C.UTF-8 PATH="$work/bin:$PATH")
start_program "$exe"

english_left Floortaper
keys_to "$main" alt+o e
wait_for 10 window_up Einstellungen || die "Alt+O E opened no Einstellungen"
settings=$(window_shown Einstellungen)
atspi_wait 10 atspi_read names Einstellungen || die "Einstellungen is not read"
english_left Einstellungen
keys_to "$settings" Escape
wait_for 10 window_gone Einstellungen || die "Escape did not close Einstellungen"

keys_to "$main" alt+f
wait_for 30 window_up Aufnahme || die "Alt+F opened no Aufnahme window"
record=$(window_shown Aufnahme)
atspi_wait 10 atspi_read names Aufnahme || die "the Aufnahme window is not read"
expect_german() { [ "$(atspi_read described Aufnahme Zustand)" = "Bereit für Track 001" ]; }
wait_for 10 expect_german || fail "the status line says \"$(atspi_read described Aufnahme Zustand)\""
# Tonight's list too, below the window.
keys_to "$record" alt+h
tonight_shown() { atspi_read rows Aufnahme "Heute Abend" >/dev/null; }
wait_for 10 tonight_shown || fail "Alt+H showed no list of tonight's recordings"
english_left Aufnahme
keys_to "$record" alt+b
wait_for 10 window_gone Aufnahme || die "Alt+B did not close the Aufnahme window"
keys_to "$main" alt+h h
guide_opened() { [ -s "$work/opened" ]; }
wait_for 10 guide_opened || fail "Hilfe opened nothing"
guide=$(head -n1 "$work/opened" 2>/dev/null)
[[ "$guide" == "file://$(dirname "$exe")/Floortaper_de.html" ]] || fail "Hilfe opened \"$guide\""
[ -f "$(dirname "$exe")/Floortaper_de.html" ] || fail "no German guide beside the program"
"$probe" close "$main"
program_ends "when its main window closed"
e2e_end "German windows read with no English left"
