#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: settings_both_qt.sh QT5_PROBE QT6_PROBE
# The settings file shared by the Qt 5 and the Qt 6 build: tag texts beyond ASCII saved by one build read
# unchanged by the other, both ways, and a file of an older Qt 5 build (which wrote them as escapes) read by both.
set -euo pipefail
qt5=$1
qt6=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The texts go in as arguments, which Qt 5 decodes by the locale.
export XDG_CONFIG_HOME=$work/config LC_ALL=C.UTF-8
settings=$XDG_CONFIG_HOME/velmar/floortaper.ini
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# expect PROBE TEXT...: the probe reads exactly these Artist, Album and Comment texts.
expect() {
    local probe=$1 got want
    want=$(printf 'Album=%s\nArtist=%s\nComment=%s' "$3" "$2" "$4")
    got=$("$probe" settings "$settings" | grep -E '^(Album|Artist|Comment)=')
    [ "$got" = "$want" ] || fail "$(basename "$(dirname "$probe")") read:"$'\n'"$got"$'\n'"instead of:"$'\n'"$want"
}

mkdir -p "$(dirname "$settings")"
printf '[General]\nAlbum=Zo\\xeb\nArtist=\\x141ukasz\nComment=\\x4f50\\x85e4 Caf\\xe9 1a\n' >"$settings"
expect "$qt5" Łukasz Zoë "佐藤 Café 1a"
expect "$qt6" Łukasz Zoë "佐藤 Café 1a"

"$qt5" texts Łukasz Zoë 佐藤
grep -q '^Artist=Łukasz$' "$settings" || fail "the Qt 5 build did not write UTF-8: $(cat "$settings")"
expect "$qt6" Łukasz Zoë 佐藤

"$qt6" texts 佐藤 Łukasz "Zoë, Ørsted"
expect "$qt5" 佐藤 Łukasz "Zoë, Ørsted"
"$qt5" texts Łukasz Zoë 佐藤
expect "$qt6" Łukasz Zoë 佐藤

# Characters beyond the first 65536, such as an emoji, both ways too.
"$qt5" texts "Zoë 🎉" "🎻 Hall" 佐藤
expect "$qt6" "Zoë 🎉" "🎻 Hall" 佐藤
"$qt6" texts "🎉" Łukasz "end 🎻"
expect "$qt5" "🎉" Łukasz "end 🎻"

[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
