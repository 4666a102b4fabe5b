#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The forgetting disk of forgetful_fs.py, which the disk end-to-end tests stand on: a power cut leaves each file as it
# was at its last sync (a file never synced empty, a synced file renamed over another in its place), and with
# --sync-delay a sync takes that long.
#
# Usage: forgetful_fs_check.sh      (KEEP=1 keeps the work folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/forgetful-session.sh"
# Without the kernel's FUSE device (a container started without it) no forgetting disk can be mounted: skipped, as
# ctest reports, rather than failed.
if [ ! -c /dev/fuse ]; then
    echo "SKIP: /dev/fuse is missing, so the forgetting disk cannot be mounted"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/forgetful-check.XXXXXX")
cleanup() {
    local status=$?
    forgetful_stop "$work/fs"
    if [ "$status" -eq 0 ] && [ -z "${KEEP:-}" ]; then rm -rf "$work"; else echo "work folder kept: $work"; fi
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

disk=$work/disk mnt=$work/mnt
mkdir -p "$disk"
printf kept >"$disk/before-mount"
forgetful_mount "$work/fs" "$disk" "$mnt" --sync-delay 1

start=$(date +%s%N)
printf A >"$mnt/synced" && sync "$mnt/synced"
elapsed=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed" -ge 1000 ] || fail "with --sync-delay 1 a write and sync took $elapsed ms"
printf B >>"$mnt/synced"
printf never >"$mnt/never-synced"
printf old >"$mnt/target" && sync "$mnt/target"
printf new >"$mnt/target.tmp" && sync --data "$mnt/target.tmp" && mv "$mnt/target.tmp" "$mnt/target"
printf 123456 >"$mnt/truncated" && sync "$mnt/truncated" && truncate -s 2 "$mnt/truncated"
printf ' and changed' >>"$mnt/before-mount"
forgetful_cut "$work/fs" || exit 1

# File | what it holds after the cut.
expected=(
    "synced A"
    "never-synced "
    "target new"
    "truncated 123456"
    "before-mount kept"
)
for row in "${expected[@]}"; do
    read -r name holds <<<"$row"
    [ -e "$disk/$name" ] || { fail "$name is gone after the cut"; continue; }
    [ "$(cat "$disk/$name")" = "${holds:-}" ] || fail "after the cut $name holds \"$(cat "$disk/$name")\"; expected \"${holds:-}\""
done
[ ! -e "$disk/target.tmp" ] || fail "the renamed temp file is back after the cut"

[ "$failures" -eq 0 ] || { cat "$work/fs/fs.log"; exit 1; }
echo "forgetful_fs: a cut keeps what was synced and nothing more"
