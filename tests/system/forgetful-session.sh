#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A disk that loses what was not synced when its power is cut (tests/system/forgetful_fs.py), for the end-to-end tests.
#
# Sourced:
#     . tests/system/forgetful-session.sh
#     forgetful_mount DIR BACKING MOUNTPOINT [OPTION...]   # mounts BACKING at MOUNTPOINT; OPTION e.g. --sync-delay 3
#     forgetful_cut DIR                                    # cuts the power: BACKING keeps what was synced; unmounted
#     forgetful_stop DIR                                   # unmounts, keeping everything, and stops the layer
#
# DIR is created if needed and holds the layer's pid, its mount point and its log, which lists the files a cut rolled
# back. Mounting needs root, or fusermount and /dev/fuse usable by the user.

. "$(dirname "${BASH_SOURCE[0]}")/stop-pid-file.sh"
forgetful_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

forgetful_mount() {
    local dir=$1 backing=$2 mountpoint=$3
    shift 3
    mkdir -p "$dir" "$backing" "$mountpoint" || return 1
    dir=$(cd "$dir" && pwd)
    mountpoint=$(cd "$mountpoint" && pwd)
    "$forgetful_here/forgetful_fs.py" "$@" "$backing" "$mountpoint" >>"$dir/fs.log" 2>&1 &
    echo $! >"$dir/fs.pid"
    echo "$mountpoint" >"$dir/mountpoint"
    for _ in $(seq 100); do
        mountpoint -q "$mountpoint" && return 0
        kill -0 "$(cat "$dir/fs.pid")" 2>/dev/null || break
        sleep 0.1
    done
    echo "forgetful-session: $backing was not mounted at $mountpoint, see $dir/fs.log" >&2
    return 1
}

forgetful_cut() {
    local dir=$1 pid
    pid=$(cat "$dir/fs.pid")
    kill -USR1 "$pid" || return 1
    for _ in $(seq 100); do
        if ! kill -0 "$pid" 2>/dev/null; then
            rm -f "$dir/fs.pid"
            ! mountpoint -q "$(cat "$dir/mountpoint")" && return 0
            break
        fi
        sleep 0.1
    done
    echo "forgetful-session: the power cut did not end the mount, see $dir/fs.log" >&2
    return 1
}

forgetful_stop() {
    local dir=$1
    [ -f "$dir/mountpoint" ] || return 0
    stop_pid_file "$dir/fs.pid"
    # A layer that had to be killed leaves its mount behind.
    ! mountpoint -q "$(cat "$dir/mountpoint")" || fusermount -u -z "$(cat "$dir/mountpoint")"
    rm -f "$dir/mountpoint"
}
