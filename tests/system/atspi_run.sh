#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program on a private Xvfb display with a window manager and a private accessibility bus (atspi-session.sh),
# as the desktop runs it for a screen reader: Qt's accessibility is then active, and its events are sent.
#
# Usage: atspi_run.sh PROGRAM [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x-session.sh"
. "$here/atspi-session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/floortaper-atspi-run.XXXXXX")
trap 'atspi_session_stop "$work/atspi"; x_session_stop "$work/x"; rm -rf "$work"' EXIT
x_session_start --noreset --wm "$work/x" || exit 1
atspi_session_start "$work/atspi" || exit 1
QT_QPA_PLATFORM=xcb "$@"
