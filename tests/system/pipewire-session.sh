#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private PipeWire with its PulseAudio service and one null sink, for tests: PipeWire,
# WirePlumber and pipewire-pulse started headless under a D-Bus session of their own, in a
# private runtime folder. PulseAudio clients use it as they use the server of pulse-session.sh.
#
# Sourced:
#     . tests/system/pipewire-session.sh
#     pipewire_session_start DIR [SINK]    # starts it, exports the server's address for clients
#     paplay -d SINK sound.wav
#     pipewire_session_stop [DIR]          # stops what was started above
#
# DIR is created if needed and holds the sockets, pid files, log and state; it must be private to
# the session. The services run as the calling user (root works).

. "$(dirname "${BASH_SOURCE[0]}")/pulse-session.sh"

pipewire_session_start() {
    local dir sink=${2:-caller}
    dir=$(private_session_dir "$1") || return 1
    rm -f "$dir/pipewire-0"
    # Each service writes its pid, so that it is stopped by its own pid. The session manager and the
    # PulseAudio service give up when PipeWire is not there yet, so they wait for its socket.
    env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_STATE_HOME="$dir/state" \
        XDG_RUNTIME_DIR="$dir" dbus-run-session -- sh -c '
            for service in pipewire wireplumber pipewire-pulse; do
                "$service" &
                echo $! >"$XDG_RUNTIME_DIR/$service.pid"
                for _ in $(seq 100); do
                    [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break
                    sleep 0.1
                done
            done
            wait' >>"$dir/pipewire.log" 2>&1 &
    echo $! >"$dir/session.pid"
    export PULSE_SERVER=unix:$dir/pulse/native PULSE_CLIENTCONFIG=$dir/client.conf
    PIPEWIRE_SESSION_DIR=$dir
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl load-module module-null-sink "sink_name=$sink" >/dev/null ||
        { echo "pipewire-session: no PulseAudio service, see $dir/pipewire.log" >&2; return 1; }
    wait_for_monitor "$sink"
}

pipewire_session_stop() {
    local dir=${1:-${PIPEWIRE_SESSION_DIR:-}} service
    [ -n "$dir" ] || return 0
    for service in pipewire-pulse wireplumber pipewire; do
        stop_pid_file "$dir/$service.pid"
    done
    stop_pid_file "$dir/session.pid"
}
