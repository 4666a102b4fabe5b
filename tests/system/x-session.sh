#!/usr/bin/env bash
# A private Xvfb display on the first free display number, for tests and screenshots.
#
# Sourced:
#     . tests/system/x-session.sh
#     x_session_start [--noreset] DIR [WIDTHxHEIGHTxDEPTH [DPI]]   # starts Xvfb, exports DISPLAY
#     x_session_stop                                               # stops the Xvfb started above
#
# Called:
#     eval "$(tests/system/x-session.sh start DIR [WIDTHxHEIGHTxDEPTH [DPI]])"
#     tests/system/x-session.sh stop DIR
#
# DIR is created if needed and holds the server's pid and log. --noreset keeps the server's state, such as root
# window properties, when its last client leaves (atspi-session.sh needs that). There is no window manager:
# windows get the keyboard focus only when a client sets it (xdotool windowfocus).
#
# The screen has 96 DPI unless told otherwise, as desktops have; Xvfb's own default of 100 DPI would have Qt draw
# the program's windows 1.04 times their size. At 144 or 192 DPI a screen of 1440 or 1920 pixels a side measures
# whole millimetres, so Qt scales by exactly 1.5 or 2.

. "$(dirname "${BASH_SOURCE[0]}")/stop-pid-file.sh"

x_session_start() {
    local reset=()
    [ "${1:-}" != --noreset ] || { reset=(-noreset); shift; }
    local dir=$1 screen=${2:-1024x768x24} dpi=${3:-96}
    mkdir -p "$dir" || return 1
    dir=$(cd "$dir" && pwd)
    rm -f "$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -dpi "$dpi" -nolisten tcp "${reset[@]}" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    X_SESSION_DIR=$dir
    for _ in $(seq 100); do
        if [ -s "$dir/display" ]; then
            DISPLAY=:$(head -n1 "$dir/display")
            export DISPLAY
            return 0
        fi
        kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || break
        sleep 0.1
    done
    echo "x-session: Xvfb did not start, see $dir/xvfb.log" >&2
    return 1
}

x_session_stop() {
    local dir=${1:-${X_SESSION_DIR:-}}
    [ -n "$dir" ] || return 0
    stop_pid_file "$dir/xvfb.pid"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -eu
    case "${1:-}" in
    start)
        x_session_start "${2:?DIR}" "${3:-1024x768x24}" "${4:-96}" >&2
        printf 'export DISPLAY=%q\n' "$DISPLAY"
        ;;
    stop) x_session_stop "${2:?DIR}" ;;
    *)
        echo "usage: $0 start DIR [WIDTHxHEIGHTxDEPTH [DPI]] | stop DIR" >&2
        exit 2
        ;;
    esac
fi
