#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private PulseAudio server with one null sink, for tests, benchmarks and screenshots.
# Whatever is played into the sink can be captured from its monitor source ("<sink>.monitor").
#
# Sourced:
#     . tests/system/pulse-session.sh
#     pulse_session_start DIR [SINK]    # starts the server, exports its address for clients
#     paplay -d SINK sound.wav          # clients started from here on use the private server
#     pulse_session_stop                # stops the server started above
#
# Called:
#     eval "$(tests/system/pulse-session.sh start DIR [SINK])"
#     tests/system/pulse-session.sh stop DIR
#
# DIR is created if needed and holds the server's socket, pid file, log and state; it must be
# private to the session. The server runs as the calling user (root works), never autospawns,
# and accepts clients without a cookie, so clients need nothing but the exported variables.

. "$(dirname "${BASH_SOURCE[0]}")/stop-pid-file.sh"

# private_session_dir DIR: makes DIR, private to the user, with a client.conf by which no client starts a
# server of its own; prints its absolute path.
private_session_dir() {
    mkdir -p "$1" && chmod 700 "$1" && printf 'autospawn = no\n' >"$1/client.conf" && (cd "$1" && pwd)
}

pulse_session_start() {
    local dir sink=${2:-caller}
    dir=$(private_session_dir "$1") || return 1
    # HOME and XDG_CONFIG_HOME keep the server's cookie and state out of the user's home.
    env -u DISPLAY HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir" PULSE_CLIENTCONFIG="$dir/client.conf" \
        pulseaudio --daemonize=yes --exit-idle-time=-1 -n --use-pid-file=yes \
        --log-target="file:$dir/pulse.log" \
        --load="module-null-sink sink_name=$sink" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$dir/pulse/native" \
        2>>"$dir/pulse.log" || { echo "pulse-session: pulseaudio did not start, see $dir/pulse.log" >&2; return 1; }
    export PULSE_SERVER=unix:$dir/pulse/native PULSE_CLIENTCONFIG=$dir/client.conf
    PULSE_SESSION_DIR=$dir
    wait_for_monitor "$sink"
}

# wait_for_monitor SINK: waits up to 5 s for the server to list the sink's monitor source.
wait_for_monitor() {
    for _ in $(seq 50); do
        pactl list short sources 2>/dev/null | grep -q "^[0-9]*[[:space:]]$1\.monitor[[:space:]]" && return 0
        sleep 0.1
    done
    echo "no source $1.monitor after 5 s" >&2
    return 1
}

pulse_session_stop() {
    local dir=${1:-${PULSE_SESSION_DIR:-}}
    [ -n "$dir" ] || return 0
    stop_pid_file "$dir/pulse/pid"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -eu
    case "${1:-}" in
    start)
        pulse_session_start "${2:?DIR}" "${3:-caller}" >&2
        printf 'export PULSE_SERVER=%q PULSE_CLIENTCONFIG=%q\n' "$PULSE_SERVER" "$PULSE_CLIENTCONFIG"
        ;;
    stop) pulse_session_stop "${2:?DIR}" ;;
    *)
        echo "usage: $0 start DIR [SINK] | stop DIR" >&2
        exit 2
        ;;
    esac
fi
