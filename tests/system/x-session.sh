#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private Xvfb display on the first free display number, for tests and screenshots.
#
# Sourced:
#     . tests/system/x-session.sh
#     x_session_start [--noreset] [--wm] DIR [WIDTHxHEIGHTxDEPTH [DPI]]   # starts Xvfb, exports DISPLAY
#     x_session_stop                                                      # stops what was started above
#
# Called:
#     eval "$(tests/system/x-session.sh start [--noreset] [--wm] DIR [WIDTHxHEIGHTxDEPTH [DPI]])"
#     tests/system/x-session.sh stop DIR
#
# DIR is created if needed and holds the servers' pids, logs and the window manager's settings. --noreset keeps
# the server's state, such as root window properties, when its last client leaves (atspi-session.sh needs that).
# --wm starts a window manager, Openbox, on the display, with settings of its own and no session, and returns once
# it manages the screen: windows are framed and placed, a new window is activated and takes the keyboard, a click
# activates the window under the pointer and a client may ask for a window to be activated (xdotool
# windowactivate), as on a caller's desktop. Without --wm windows get the keyboard focus only when a client sets it
# (xdotool windowfocus).
#
# The screen has 96 DPI unless told otherwise, as desktops have; Xvfb's own default of 100 DPI would have Qt draw
# the program's windows 1.04 times their size. At 144 or 192 DPI a screen of 1440 or 1920 pixels a side measures
# whole millimetres, so Qt scales by exactly 1.5 or 2.

. "$(dirname "${BASH_SOURCE[0]}")/stop-pid-file.sh"

x_session_start() {
    local reset=() wm=""
    while [ $# -gt 0 ]; do
        case $1 in
        --noreset) reset=(-noreset) ;;
        --wm) wm=openbox ;;
        *) break ;;
        esac
        shift
    done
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
            [ -z "$wm" ] || x_session_wm "$dir"
            return
        fi
        kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || break
        sleep 0.1
    done
    echo "x-session: Xvfb did not start, see $dir/xvfb.log" >&2
    return 1
}

# x_session_wm DIR: starts Openbox on DISPLAY and waits until it manages the screen (it has set the root window's
# _NET_SUPPORTING_WM_CHECK). Its settings are a desktop's defaults for focus and placement, the mouse bindings by
# which a click activates a window, and no key bindings, so that every key reaches the program.
x_session_wm() {
    local dir=$1
    mkdir -p "$dir/openbox" || return 1
    cat >"$dir/openbox/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>yes</center></placement>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout></theme>
  <desktops><number>1</number></desktops>
  <mouse>
    <context name="Client Titlebar Top Bottom Left Right BLCorner BRCorner TLCorner TRCorner">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Titlebar"><mousebind button="Left" action="Drag"><action name="Move"/></mousebind></context>
    <context name="Close"><mousebind button="Left" action="Click"><action name="Close"/></mousebind></context>
  </mouse>
</openbox_config>
EOF
    # Folders of its own, so that nothing of the user's Openbox (settings, autostart, session) is read or written.
    env XDG_CONFIG_HOME="$dir/openbox" XDG_CACHE_HOME="$dir/openbox" XDG_DATA_HOME="$dir/openbox" \
        openbox --sm-disable --config-file "$dir/openbox/rc.xml" >"$dir/openbox.log" 2>&1 &
    echo $! >"$dir/openbox.pid"
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$(cat "$dir/openbox.pid")" 2>/dev/null || break
        sleep 0.1
    done
    echo "x-session: the window manager did not start, see $dir/openbox.log" >&2
    return 1
}

x_session_stop() {
    local dir=${1:-${X_SESSION_DIR:-}}
    [ -n "$dir" ] || return 0
    stop_pid_file "$dir/openbox.pid"
    stop_pid_file "$dir/xvfb.pid"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -eu
    case "${1:-}" in
    start)
        shift
        x_session_start "$@" >&2
        printf 'export DISPLAY=%q\n' "$DISPLAY"
        ;;
    stop) x_session_stop "${2:?DIR}" ;;
    *)
        echo "usage: $0 start [--noreset] [--wm] DIR [WIDTHxHEIGHTxDEPTH [DPI]] | stop DIR" >&2
        exit 2
        ;;
    esac
fi
