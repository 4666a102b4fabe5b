#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a caller's desktop, end to end: the real program under a private Xvfb display with a window
# manager (Openbox, which activates each new window and gives it the keyboard), driven with xdotool as a caller
# drives it and read through AT-SPI as a screen reader reads it, recording from the monitor of a null sink on a
# private PulseAudio server.
#
# Usage: desktop_e2e.sh FLOORTAPER SYSTEM_PROBE CASE      (KEEP=1 keeps the work folder)
#   CASE fresh: with no settings file, "Ann Lee" typed as soon as the main window is there lands in Artist; no
#     Record window opens and no MP3 file is made
#   CASE box_keys: while the box of a muted input is up during a recording, the Record window stays the active
#     window and Alt+S stops; with the box made the active window, Alt+S starts and stops again
#   CASE help: Help > Help where no browser can be started (an xdg-open that fails; no xdg-open and no browser at
#     all) shows an "Error" box that names the guide's file
#   CASE long_name: a File Name of 300 characters, too long for a file name, disables Record, and a label beside
#     the field says it is too long; a short name enables it again
#   CASE fixed_size: the Record window keeps its size when asked to shrink, so that Stop and Exit stay in sight
#   CASE lost: with the box of a muted input left up, the input is then lost mid-recording: a box of its own says
#     so, both are up, the button says Stop Recording while the recording waits to go on; Alt+S calls that off and
#     the box then says to press Start Recording, and the input's return records nothing
#   CASE second_copy: started again while it runs, the program shows only a box saying so and ends with status 0,
#     the first copy going on; once the first copy is killed, as a crash ends it, the next start opens the main window
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
case=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pulse-session.sh"
. "$here/x-session.sh"
. "$here/atspi-session.sh"
. "$here/e2e-session.sh"

case $case in
fresh | box_keys | help | long_name | fixed_size | lost | second_copy) ;;
*) echo "unknown case $case" >&2; exit 2 ;;
esac
source=caller.monitor

e2e_begin "desktop-$case"

saved() { test -e "$(printf '%s/save/desk%03d.mp3' "$work" "$1")"; }
mp3s() { find "$work" -name '*.mp3' -printf '%P\n'; }
active_name() { xdotool getwindowname "$(xdotool getactivewindow 2>/dev/null)" 2>/dev/null || echo none; }
# keyboard: who has it, by the window manager and by the X server.
keyboard() { echo "active \"$(active_name)\", X focus \"$(xdotool getwindowname "$(xdotool getwindowfocus)" 2>/dev/null)\""; }
# button_reads NAME: the Record window's Start/Stop button is named NAME ("Start Recording", "Stop Recording").
button_reads() { atspi_read states Record "$1" >/dev/null; }
# not_recording TRACK: the status line no longer says that track TRACK is being recorded.
not_recording() { [[ $(status_line) != "$(printf 'Recording track %03d' "$1")"* ]]; }
error_box_up() { ! error_box_gone; }
# boxes_say TEXT...: the Error boxes up say exactly these, in any order.
boxes_say() { [ "$(atspi_read boxes | sort)" = "$(printf '%s\n' "$@" | sort)" ]; }
# a_second_recorded: the status line counts at least a second of sound in track 001.
a_second_recorded() { [[ $(status_line) =~ ^"Recording track 001 0:00:0"[1-9] ]]; }
# second_box_read: the text of the box of the second start goes into said.
second_box_read() { said=$(atspi_read boxes Floortaper) && [ -n "$said" ]; }
second_gone() { ! kill -0 "$second_pid" 2>/dev/null; }
stop_second() { [ -z "${second_pid:-}" ] || kill "$second_pid" 2>/dev/null || true; }

pulse_session_start "$work/pulse" caller || die "no PulseAudio server"
x_session_start --noreset --wm "$work/x" || die "no Xvfb display"
e2e_environment
atspi_session_start "$work/atspi" || die "no accessibility bus"
# A home of its own: with no save folder the program records into its Music folder.
mkdir -p "$work/home"
program_runner=(env HOME="$work/home")
[ "$case" = fresh ] || write_settings source="$source" rate=44100 channels=1 soundactivated=false FileName=desk

case $case in
fresh)
    start_program "$exe"
    xdotool type --delay 20 "Ann Lee"
    sleep 1
    artist=$(atspi_read text Floortaper Artist || true)
    [ "$artist" = "Ann Lee" ] || fail "typed into the fresh main window, Artist reads \"$artist\"; expected \"Ann Lee\""
    no_record_window || fail "typing into the fresh main window opened the Record window"
    [ -z "$(mp3s)" ] || fail "typing into the fresh main window made $(mp3s | tr '\n' ' ')"
    no_record_window || keys_to "$(xdotool search --onlyvisible --name '^Record$' | head -n1)" alt+x
    wait_for 10 no_record_window || die "the Record window did not close"
    "$probe" close "$main"
    program_ends "when its main window closed"
    ;;

box_keys)
    description=$("$probe" inputs 2>/dev/null | awk -F '\t' -v s="$source" '$1 == s { print $2 }')
    muted="$description is muted in the sound settings: nothing is being recorded. Unmute it there."
    start_program "$exe"
    open_record
    wait_for 10 capturing || die "the Record window does not capture from $source"
    press_start_stop >/dev/null
    wait_for 5 button_reads "Stop Recording" || die "Start did not start the recording"
    [[ $(status_line) == "Recording track 001"* ]] || fail "the status line says \"$(status_line)\" while recording"
    pactl set-source-mute "$source" 1
    box=$(timeout 5 xdotool search --sync --onlyvisible --name '^Error$' | head -n1) || die "no box for the muted input"
    [ "$(atspi_read boxes)" = "$muted" ] || fail "the Error box says \"$(atspi_read boxes)\"; expected \"$muted\""
    sleep 1 # what the window manager does with a new window, it has done by now
    # The active window as Alt+S is pressed | what Alt+S must do | the number of the file open after it.
    presses=(
        "Record  stops  2"
        "box     starts 2"
        "box     stops  3"
    )
    for press in "${presses[@]}"; do
        read -r holder does file <<<"$press"
        if [ "$holder" = box ]; then
            activate "$box" || fail "the box could not be activated"
            [ "$(xdotool getactivewindow)" = "$box" ] || fail "the box is not the active window once activated"
        elif [ "$(xdotool getactivewindow)" != "$dialog" ]; then
            fail "with the box up, the active window is \"$(active_name)\", not the Record window"
        fi
        xdotool key alt+s
        if [ "$does" = stops ]; then
            want="Start Recording"
            wait_for 3 saved "$file" && wait_for 2 button_reads "$want" && not_recording $((file - 1)) ||
                fail "Alt+S with the $holder window active did not stop the recording ($(keyboard); \"$(status_line)\")"
        else
            want="Stop Recording"
            wait_for 3 button_reads "$want" ||
                fail "Alt+S with the $holder window active did not start a recording ($(keyboard); \"$(status_line)\")"
        fi
        # Where it did nothing, the Record window's own key does it, so that the next press starts where it should.
        if ! button_reads "$want"; then
            sleep 0.6
            press_start_stop >/dev/null
            wait_for 3 button_reads "$want" || die "Alt+S in the activated Record window did not do it either"
        fi
        error_box_up || fail "the box went while the input was still muted"
        sleep 0.6 # a press within half a second of the last is the same press
    done
    pactl set-source-mute "$source" 0
    wait_for 5 error_box_gone || fail "the box did not go when the source was unmuted"
    end_program "$probe" "$dialog"
    ;;

help)
    mkdir -p "$work/failing-bin" "$work/empty-bin"
    printf '#!/bin/sh\necho "$*" >>"%s/xdg-open.calls"\nexit 1\n' "$work" >"$work/failing-bin/xdg-open"
    chmod +x "$work/failing-bin/xdg-open"
    # Where no browser can be started | PATH.
    setups=(
        "an_xdg-open_that_fails $work/failing-bin:/usr/bin:/bin"
        "no_xdg-open,_no_browser $work/empty-bin"
    )
    guide=$(dirname "$exe")/Floortaper.html
    for setup in "${setups[@]}"; do
        read -r where path <<<"$setup"
        program_runner=(env -u BROWSER HOME="$work/home" PATH="$path")
        start_program "$exe"
        xdotool key --delay 150 alt+h h
        if ! take_box 5; then
            fail "Help > Help with ${where//_/ } showed no Error box"
        elif [[ $box_text != *"$guide"* ]]; then
            fail "with ${where//_/ }, the Error box says \"$box_text\", not where the guide is ($guide)"
        fi
        "$probe" close "$main"
        program_ends "when its main window closed"
    done
    [ -s "$work/xdg-open.calls" ] && echo "xdg-open was asked to open: $(cat "$work/xdg-open.calls")"
    ;;

long_name)
    start_program "$exe"
    long=$(printf 'a%.0s' $(seq 300))
    # File Name | Record | a label beside the field says it is too long.
    names=(
        "spring-fling- sensitive no"
        "$long -         yes"
        "spring-fling- sensitive no"
    )
    for row in "${names[@]}"; do
        read -r name record told <<<"$row"
        # The File Name field: x 90 to 321 and y 150 to 170 of the central widget, under the menu bar of 21 pixels.
        xdotool mousemove --window "$main" 300 181 click 1
        xdotool key ctrl+a
        xdotool type --delay 2 "$name"
        sleep 0.5
        typed=$(atspi_read text Floortaper "File Name" || true)
        [ "$typed" = "$name" ] || die "the File Name field holds ${#typed} characters, ${#name} were typed"
        states=$(atspi_read states Floortaper Record || true)
        sensitive=$(grep -qx sensitive <<<"$states" && echo sensitive || echo -)
        [ "$sensitive" = "$record" ] ||
            fail "with a File Name of ${#name} characters, Record is $([ "$sensitive" = - ] && echo disabled || echo enabled)"
        beside=$(atspi_read beside Floortaper "File Name" | grep -v -x "File Name" | tr '\n' ' ' || true)
        said=$(grep -qi long <<<"$beside" && echo yes || echo no)
        [ "$said" = "$told" ] ||
            fail "with a File Name of ${#name} characters, the labels beside it read \"$beside\""
    done
    no_record_window || fail "a Record window opened"
    "$probe" close "$main"
    program_ends "when its main window closed"
    ;;

fixed_size)
    start_program "$exe"
    open_record
    wait_for 10 capturing || die "the Record window does not capture from $source"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    width=$WIDTH height=$HEIGHT
    echo "the Record window is ${width}x$height"
    # Sizes asked for: narrower, lower, both.
    for size in "$((width - 100)) $height" "$width $((height - 100))" "$((width / 2)) $((height / 2))"; do
        read -r w h <<<"$size"
        xdotool windowsize "$dialog" "$w" "$h"
        sleep 0.5
        eval "$(xdotool getwindowgeometry --shell "$dialog")"
        [ "${WIDTH}x$HEIGHT" = "${width}x$height" ] ||
            fail "asked for ${w}x$h, the Record window became ${WIDTH}x$HEIGHT (it was ${width}x$height)"
    done
    end_program "$probe" "$dialog"
    ;;
lost)
    description=$("$probe" inputs 2>/dev/null | awk -F '\t' -v s="$source" '$1 == s { print $2 }')
    muted="$description is muted in the sound settings: nothing is being recorded. Unmute it there."
    goes_on="Audio input device $description stopped. Plug it back in: the recording goes on by itself in the next file."
    called_off="Audio input device $description stopped. Plug it back in, then press Start Recording."
    start_program "$exe"
    open_record
    wait_for 10 capturing || die "the Record window does not capture from $source"
    play_noise 60 44100 1
    press_start_stop >/dev/null
    wait_for 5 button_reads "Stop Recording" || die "Start did not start the recording"
    wait_for 10 a_second_recorded || die "the status line says \"$(status_line)\" while recording"
    pactl set-source-mute "$source" 1
    wait_for 5 boxes_say "$muted" || die "no box for the muted input: \"$(atspi_read boxes)\""
    pactl unload-module "$(pactl list short modules | awk '/sink_name=caller/ { print $1 }')"
    # What the window says after each step: the boxes up, the button, the status line.
    steps=(
        "lost|$muted|$goes_on|Stop Recording|Waiting to go on in track 002"
        "alt+s|$muted|$called_off|Start Recording|Waiting to record track 002"
    )
    for step in "${steps[@]}"; do
        IFS='|' read -r what first second button status <<<"$step"
        [ "$what" = lost ] || { sleep 0.6; keys_to "$dialog" alt+s; }
        wait_for 5 boxes_say "$first" "$second" ||
            fail "after $what the boxes say \"$(atspi_read boxes | tr '\n' '|')\"; expected \"$first|$second\""
        wait_for 3 button_reads "$button" || fail "after $what Start/Stop is not named \"$button\""
        expect_status 3 "$status"
    done
    pactl load-module module-null-sink sink_name=caller >/dev/null
    input_back() { [[ $(input_line) == "Input back at "* ]]; }
    wait_for 10 input_back || fail "the input's line says \"$(input_line)\" once the input was back"
    sleep 2
    expect_status 1 "Waiting to record track 002"
    [ "$(mp3s | sed -n '/desk002/p')" = "save/desk002.mp3" ] && [ ! -s "$work/save/desk002.mp3" ] ||
        fail "the input's return recorded into track 002"
    end_program "$probe" "$dialog"
    ;;

second_copy)
    start_program "$exe"
    # Started again, as from the desktop's menu, while the first copy runs.
    (cd "$(dirname "$exe")" && exec "${program_runner[@]}" "$exe") >"$work/second.log" 2>&1 &
    second_pid=$!
    trap 'e2e_cleanup; stop_second' EXIT
    box=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$second_pid" --name '^Floortaper$' | head -n1) ||
        die "the second start showed no box"
    wait_for 5 second_box_read || fail "the box of the second start could not be read through AT-SPI"
    [ "$said" = "Floortaper is already running." ] || fail "the box of the second start says \"$said\""
    shown=$(xdotool search --onlyvisible --pid "$second_pid" | wc -l)
    [ "$shown" -eq 1 ] || fail "the second start showed $shown windows, not its box alone"
    keys_to "$box" Return
    wait_for 10 second_gone || die "the second start did not end when its box was closed"
    status=0
    wait "$second_pid" || status=$?
    second_pid=""
    [ "$status" -eq 0 ] || fail "the second start exited with status $status"
    ! grep -qE 'Sanitizer|runtime error:' "$work/second.log" || fail "sanitizer report: $(cat "$work/second.log")"
    app_running || die "the first copy ended with the second start"

    kill -KILL "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    start_program "$exe"
    wait_for 5 atspi_read text Floortaper Artist >/dev/null ||
        fail "started after the first copy was killed, the program shows no main window but \"$(atspi_read boxes Floortaper)\""
    "$probe" close "$main"
    program_ends "when its main window closed"
    ;;
esac

e2e_end "desktop ($case) as a caller has it"
