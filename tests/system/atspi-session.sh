#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private accessibility bus, for tests that read the program's windows as a screen reader does
# (tests/system/atspi_read.py). Needs the X display first, an Xvfb started with -noreset
# (x_session_start --noreset): the accessibility bus is announced on the display's root window, and a display
# that resets when its last client leaves loses that announcement.
#
# Sourced:
#     . tests/system/atspi-session.sh
#     atspi_session_start DIR      # a session bus, its accessibility bus and registry; exports their address
#     floortaper &                 # programs started from here on can be read
#     atspi_read boxes             # tests/system/atspi_read.py, on this session
#     atspi_session_stop           # stops what was started above
#
# DIR is created if needed and holds the buses' sockets, pid files and logs, and the copy of atspi_read.py that
# atspi_read runs. A bus takes clients of its own user only: for a program run as another user, set atspi_runner to
# a command that runs what follows it as that user (e.g. setpriv) before atspi_session_start; the buses, their
# registry and atspi_read then run as that user, who owns DIR. The checkout may sit where that user cannot read.
#
# Qt 5.15 takes the accessibility bus from the AT_SPI_BUS property of the X root window; Qt 6.4 asks org.a11y.Bus
# on its session bus. Both are served by at-spi-bus-launcher, which sets the property only when it has DISPLAY
# and owns org.a11y.Bus only once the bus runs, so a program started after atspi_session_start finds it either
# way. AT_SPI_BUS_ADDRESS must stay unset: Qt 6.4 does not connect with it. QT_LINUX_ACCESSIBILITY_ALWAYS_ON
# turns Qt's accessibility on without a screen reader running.

. "$(dirname "${BASH_SOURCE[0]}")/stop-pid-file.sh"
atspi_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
atspi_runner=()

atspi_session_start() {
    local dir=$1 address
    [ -n "${DISPLAY:-}" ] || { echo "atspi-session: no DISPLAY" >&2; return 1; }
    mkdir -p "$dir" && chmod 700 "$dir" || return 1
    dir=$(cd "$dir" && pwd)
    if [ ${#atspi_runner[@]} -gt 0 ]; then
        chown "$("${atspi_runner[@]}" id -u):$("${atspi_runner[@]}" id -g)" "$dir" || return 1
    fi
    ATSPI_SESSION_DIR=$dir
    unset AT_SPI_BUS_ADDRESS
    cp "$atspi_here/atspi_read.py" "$dir/" && chmod 644 "$dir/atspi_read.py" || return 1

    address=unix:path=$dir/session-bus
    "${atspi_runner[@]}" dbus-daemon --session --nofork --nopidfile --address="$address" >"$dir/session-bus.log" 2>&1 &
    echo $! >"$dir/session-bus.pid"
    export DBUS_SESSION_BUS_ADDRESS=$address
    atspi_wait 5 "${atspi_runner[@]}" dbus-send --session --dest=org.freedesktop.DBus --print-reply / org.freedesktop.DBus.GetId ||
        { echo "atspi-session: no session bus, see $dir/session-bus.log" >&2; return 1; }

    # The launcher puts its bus's socket under XDG_RUNTIME_DIR; --launch-immediately sets the root window's
    # property before anything asks for the bus.
    XDG_RUNTIME_DIR=$dir "${atspi_runner[@]}" /usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/launcher.log" 2>&1 &
    echo $! >"$dir/launcher.pid"
    atspi_wait 5 "${atspi_runner[@]}" dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress ||
        { echo "atspi-session: the accessibility bus did not start, see $dir/launcher.log" >&2; return 1; }
    address=$("${atspi_runner[@]}" dbus-send --session --dest=org.a11y.Bus --print-reply=literal /org/a11y/bus org.a11y.Bus.GetAddress |
        tr -d ' ')
    ATSPI_BUS=$address

    # Started here rather than by the bus's activation, so that it is stopped by its pid.
    "${atspi_runner[@]}" /usr/libexec/at-spi2-registryd >"$dir/registryd.log" 2>&1 &
    echo $! >"$dir/registryd.pid"
    atspi_wait 5 atspi_registry_owned ||
        { echo "atspi-session: no registry on the accessibility bus, see $dir/registryd.log" >&2; return 1; }
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

atspi_registry_owned() {
    "${atspi_runner[@]}" dbus-send --bus="$ATSPI_BUS" --dest=org.freedesktop.DBus --print-reply=literal / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true
}

# atspi_read ARGUMENT...: what tests/system/atspi_read.py reads of the windows on this session.
atspi_read() { timeout 15 "${atspi_runner[@]}" /usr/bin/python3 "$ATSPI_SESSION_DIR/atspi_read.py" "$@"; }

# atspi_wait SECONDS COMMAND...: polls COMMAND, quietly, every 0.1 s.
atspi_wait() {
    local tries=$(($1 * 10))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

atspi_session_stop() {
    local dir=${1:-${ATSPI_SESSION_DIR:-}}
    [ -n "$dir" ] || return 0
    stop_pid_file "$dir/registryd.pid"
    # The launcher stops its bus and takes the property off the root window as it ends.
    stop_pid_file "$dir/launcher.pid"
    stop_pid_file "$dir/session-bus.pid"
}
