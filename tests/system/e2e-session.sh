# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts, after pulse-session.sh, x-session.sh and atspi-session.sh: a work folder cleaned
# up on exit (KEEP=1 keeps it), failures counted, polling, and the real program started from its own
# folder with the settings written for it (write_settings), driven (type_comment, open_record) and ended as a
# user ends it; its boxes read; its files decoded. Uses work, settings, app_pid, player_pid, noise_pid, main,
# dialog, box_text, program_runner, mp3_rate and failures.

# e2e_begin NAME: makes the work folder and installs the cleanup.
e2e_begin() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/floortaper-$1.XXXXXX")
    app_pid="" player_pid="" noise_pid=""
    program_runner=()
    failures=0
    trap e2e_cleanup EXIT
    trap "exit 130" INT TERM
}

e2e_cleanup() {
    local status=$?
    [ -z "$player_pid" ] || kill "$player_pid" 2>/dev/null || true
    [ -z "$noise_pid" ] || kill "$noise_pid" 2>/dev/null || true
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null || true
        sleep 1
        kill -KILL "$app_pid" 2>/dev/null || true
    fi
    [ "$(type -t atspi_session_stop)" != function ] || atspi_session_stop "$work/atspi"
    x_session_stop "$work/x"
    pulse_session_stop "$work/pulse"
    [ "$(type -t pipewire_session_stop)" != function ] || pipewire_session_stop "$work/pipewire"
    if [ "$status" -eq 0 ] && [ -z "${KEEP:-}" ]; then
        rm -rf "$work"
    else
        echo "work folder kept: $work"
    fi
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

die() {
    local window
    echo "FAIL: $*"
    failures=$((failures + 1))
    if [ -n "${DISPLAY:-}" ]; then
        for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "window on screen: $(xdotool getwindowname "$window")"
        done
    fi
    [ -s "$work/app.log" ] && { echo "--- program output"; tail -n 40 "$work/app.log"; }
    exit 1
}

# wait_for SECONDS COMMAND...: polls COMMAND every 0.1 s.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
now() { date +%s.%N; }
calc_true() { awk "BEGIN { exit !($1) }"; }

# shown_as SHOWN WHOLE: SHOWN is WHOLE as a label shows it, whole or cut short around an ellipsis ("Hall …phone").
shown_as() {
    [ "$1" = "$2" ] && return 0
    [[ $1 == *…* ]] || return 1
    local before=${1%%…*} after=${1#*…}
    [[ $2 == "$before"* && $2 == *"$after" && ${#before} -gt 0 ]]
}

# status_line: the Record window's status line as a screen reader reads it (atspi_read, of atspi-session.sh).
status_line() { atspi_read described Record Status || true; }
status_shows() { shown_as "$(status_line)" "$1"; }
# expect_status SECONDS TEXT: the status line shows TEXT, whole or cut short, within SECONDS.
expect_status() { wait_for "$1" status_shows "$2" || fail "the status line says \"$(status_line)\"; expected \"$2\""; }
# input_line: the line under it, which names the input whole and says first what is wrong with it.
input_line() { atspi_read described Record Input || true; }
input_shows() { [ "$(input_line)" = "$1" ]; }
# expect_input SECONDS TEXT: the input's line says TEXT within SECONDS.
expect_input() { wait_for "$1" input_shows "$2" || fail "the input's line says \"$(input_line)\"; expected \"$2\""; }

app_running() { kill -0 "$app_pid" 2>/dev/null; }
app_gone() { ! app_running; }
capturing() { pactl list short source-outputs 2>/dev/null | grep -q .; }
no_record_window() { ! xdotool search --onlyvisible --name '^Record$' >/dev/null 2>&1; }

# no_gl_driver: the running program has mapped no GL driver (Mesa's DRI drivers, its GLX library, LLVM): it
# draws with the raster engine only.
no_gl_driver() {
    local mapped
    [ -r "/proc/$app_pid/maps" ] || die "the program is not running"
    mapped=$(grep -oE '[^/ ]*(_dri\.so|libGLX_mesa|libLLVM)[^/ ]*$' "/proc/$app_pid/maps" | sort -u | tr '\n' ' ' || true)
    [ -z "$mapped" ] || fail "the program mapped a GL driver: $mapped"
}

# play WAV [SINK]: plays it into the sink (default "caller"); in the background, so that a signal to
# the script is handled at once.
play() {
    paplay -d "${2:-caller}" "$1" &
    player_pid=$!
    wait "$player_pid" || die "paplay failed"
    player_pid=""
}

# play_behind WAV [SINK]: plays it into the sink (default "caller") in the background; noise_pid is the player's.
play_behind() {
    paplay -d "${2:-caller}" "$1" &
    noise_pid=$!
}

# play_noise SECONDS RATE CHANNELS [SINK]: plays white noise at -60 dBFS into the sink (default "caller") in the
# background, as a microphone in a quiet hall gives: a null sink's monitor gives exact zeros while nothing plays,
# which the program tells as a dead input after a minute.
play_noise() {
    sox -n -r "$2" -c "$3" -b 16 "$work/noise.wav" synth "$1" whitenoise vol 0.001
    play_behind "$work/noise.wav" "${4:-caller}"
}

# activate WINDOW: asks the window manager (x_session_start --wm) to make WINDOW the active window, as a click on
# it does, and waits until it is. Returns 1 when it is not within 5 s (a modal window of its own is active instead).
activate() { timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1; }

# keys_to WINDOW KEY...: activates WINDOW and presses the keys there.
keys_to() {
    activate "$1" || die "the window \"$(xdotool getwindowname "$1" 2>/dev/null)\" could not be activated"
    xdotool key "${@:2}"
}

# press_start_stop: presses Start or Stop in the Record window; prints when, the middle of the key press.
press_start_stop() {
    local before
    before=$(now)
    keys_to "$dialog" alt+s
    calc "($before + $(now)) / 2"
}

error_box_gone() { ! xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1; }

# take_box SECONDS: waits that long for an "Error" box, reads its text into box_text as a screen reader does
# (atspi_read, of atspi-session.sh, started before the program) and closes it with Return. Returns 1 when no box
# came.
take_box() {
    local box
    box_text=""
    box=$(timeout "$1" xdotool search --sync --onlyvisible --name '^Error$' | head -n1) || return 1
    wait_for 5 box_read || fail "the text of the Error box could not be read through AT-SPI"
    keys_to "$box" Return
    wait_for 5 error_box_gone || fail "the Error box did not close on Return"
}
box_read() { box_text=$(atspi_read boxes) && [ -n "$box_text" ]; }

# expect_box SECONDS TEXT: an "Error" box with TEXT comes within SECONDS; it is closed.
expect_box() {
    if ! take_box "$1"; then
        fail "no Error box within $1 s; expected \"$2\""
    elif [ "$box_text" != "$2" ]; then
        fail "the Error box says \"$box_text\"; expected \"$2\""
    fi
}

# expect_no_box SECONDS: no "Error" box comes within SECONDS; one that does is read, reported and closed.
expect_no_box() {
    if take_box "$1"; then
        fail "an unexpected Error box: \"$box_text\""
    fi
}

# e2e_environment: a settings folder, a runtime folder and the save folder $work/save of the test's
# own; the real audio and display back ends (e2e_toolkit). Until atspi_session_start gives one, a session bus that
# is not there, so that the program does not have dbus-launch start one of its own, kept in the home folder.
e2e_environment() {
    export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
    mkdir -p "$XDG_CONFIG_HOME/velmar" "$work/save" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    e2e_toolkit
}

# e2e_toolkit: the real audio and display back ends, no test plugin.
e2e_toolkit() {
    export QT_QPA_PLATFORM=xcb
    unset QT_PLUGIN_PATH
}

# write_settings KEY=VALUE...: writes the settings file the program reads as it starts, $settings: the save
# folder $work/save, MP3 mono at 32 kHz and 64 kbit/s, the level at 100, and the keys given. After e2e_environment.
write_settings() {
    settings=$XDG_CONFIG_HOME/velmar/floortaper.ini
    {
        echo "[General]"
        printf '%s\n' "savefolder=$work/save" MP3Channels=0 MP3Frequency=7 MP3Bitrate=7 RecLevel=100 "$@"
    } >"$settings"
}

# start_program FLOORTAPER [ARGUMENT...]: starts it from its own folder, its output in $work/app.log, and waits
# for the main window, whose id goes into main. A script that sets program_runner (a command that runs the
# command after it, e.g. setpriv or env with the program's own variables) has it run the program; app_pid is
# the program's all the same, as the runner ends in exec.
start_program() {
    (cd "$(dirname "$1")" && exec "${program_runner[@]}" "$@") >"$work/app.log" 2>&1 &
    app_pid=$!
    main=$(timeout 60 xdotool search --sync --onlyvisible --name '^Floortaper$' | head -n1) ||
        die "the main window did not appear"
    activate "$main" || die "the main window could not be activated"
}

# type_comment TEXT: types TEXT at the end of the main window's Comment field.
type_comment() {
    # The Comment field ends at x 321 of the central widget; the menu bar above it is 21 pixels high.
    xdotool mousemove --window "$main" 300 101 click 1
    xdotool key End
    xdotool type --delay 20 "$1"
}

# open_record: presses Record in the main window and waits for the Record dialog, whose id goes into dialog.
open_record() {
    xdotool mousemove --window "$main" 205 212 click 1
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Record$' | head -n1) ||
        die "the Record dialog did not open"
}

# end_program SYSTEM_PROBE DIALOG: closes the Record dialog DIALOG with Alt+X and then the main
# window, waits for the program to end and fails on a non-zero exit or a sanitizer report in its output.
end_program() {
    keys_to "$2" alt+x
    wait_for 10 no_record_window || die "Alt+X did not close the Record dialog"
    "$1" close "$main"
    program_ends "when its main window closed"
}

# program_ends WHEN: waits for the program to end WHEN (e.g. "on SIGTERM") and fails on a non-zero
# exit or a sanitizer report in its output.
program_ends() {
    local status=0
    wait_for 30 app_gone || die "the program did not end $1"
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program exited with status $status $1"
    if grep -qE 'Sanitizer|runtime error:' "$work/app.log"; then
        fail "sanitizer report:"
        cat "$work/app.log"
    fi
}

# decode MP3: decodes the file to $work/decoded.raw (16-bit mono at mp3_rate) and prints what the
# decoder found wrong, nothing for a clean file. decoded_seconds: how long that decoded sound is.
decode() { ffmpeg -nostdin -v error -i "$1" -f s16le -acodec pcm_s16le -ac 1 - 2>&1 >"$work/decoded.raw"; }
decoded_seconds() { calc "$(stat -c %s "$work/decoded.raw") / 2 / $mp3_rate"; }

# loud_seconds: the length of what decode left from its first to its last sound louder than 1 % of full scale.
loud_seconds() {
    sox -t raw -r "$mp3_rate" -e signed -b 16 -c 1 "$work/decoded.raw" -n silence 1 0.05 1% reverse silence 1 0.05 1% \
        reverse stat 2>&1 | awk '/^Length/ { print $3 }'
}

# e2e_end MESSAGE: exits with 1 and the program's output when a check failed; says MESSAGE otherwise.
e2e_end() {
    if [ "$failures" -ne 0 ]; then
        echo "--- program output"
        tail -n 40 "$work/app.log"
        exit 1
    fi
    echo "$1"
}
