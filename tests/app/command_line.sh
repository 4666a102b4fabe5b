#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line as a terminal has it, without any display: --help and --version answer and exit with 0, in
# English by default and in German where the language asks for it first, and a start without a display says why
# in one line and exits with 1 instead of Qt's abort.
#
# Usage: command_line.sh FLOORTAPER VERSION
set -uo pipefail
exe=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run [VARIABLE=value...] -- [ARGUMENT...]: runs the program with no display at all and only the variables given,
# its output in $work/out and $work/err; the status is the program's.
run() {
    local variables=()
    while [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    shift
    timeout 20 env -i PATH="$PATH" HOME="$work" XDG_CONFIG_HOME="$work/config" "${variables[@]}" "$exe" "$@" \
        >"$work/out" 2>"$work/err"
}

for option in --version -v; do
    run -- "$option"
    status=$?
    [ $status -eq 0 ] || fail "$option exited with $status: $(cat "$work/err")"
    [ "$(cat "$work/out")" = "Floortaper $version" ] || fail "$option printed \"$(cat "$work/out")\""
done

run -- --help
status=$?
[ $status -eq 0 ] || fail "--help exited with $status: $(cat "$work/err")"
grep -q -- '--version' "$work/out" && grep -q "numbered MP3 files" "$work/out" || fail "--help printed: $(cat "$work/out")"
# Qt's own options are the application object's: -reverse is not -r -e -v.
run -- -reverse --help
grep -q -- '--version' "$work/out" || fail "-reverse --help printed: $(cat "$work/out")"

run LANGUAGE=de LANG=C.UTF-8 -- --help
grep -q "Die Version zeigen" "$work/out" || fail "--help in German printed: $(cat "$work/out")"
grep -q "^Aufruf:" "$work/out" || fail "--help in German lacks Qt's own German: $(cat "$work/out")"

# A desktop that names English first gets English, even where German follows.
run LANGUAGE=en:de LANG=C.UTF-8 -- --help
grep -q "Show the version" "$work/out" || fail "--help with English before German printed: $(cat "$work/out")"

run -- -reverse
status=$?
[ $status -eq 1 ] || fail "without a display the program exited with $status"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "no display" "$work/err" ||
    fail "without a display the program said: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "without a display the program printed: $(cat "$work/out")"

[ $failures -eq 0 ] || exit 1
echo "the command line answers without a display"
