#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check-package.sh BUILD_DIR PROBE_LIBRARY PACKAGE...
# Packs the built program, has lintian check the package (no errors, no warnings) and appstreamcli its metainfo,
# unpacks the package into a temporary root and starts the installed program there, once
# from an unrelated working directory and once from the desktop entry's Path, and once on an X display whose icon
# theme holds the package's icons. Installed under another prefix, the desktop entry follows that prefix. Each
# PACKAGE must be among the package's dependencies.
set -euo pipefail
build=$1
probe=$2
shift 2
. "$(dirname "$0")/../system/x-session.sh"
work=$(mktemp -d)
trap 'x_session_stop "$work/x"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/cpack/floortaper_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no floortaper_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
for package in "$@"; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "$package missing from Depends: $depends"
done

# What a distribution's review reads: lintian's errors and warnings, pedantic ones too, and the release record. The
# version is CMake's: the package's, --version's, the metainfo's newest release and the change log's newest entry.
lintian -EviIL +pedantic "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian failed"; }
if grep -E '^[EW]: ' "$work/lintian.log"; then
    fail "lintian reports errors or warnings"
fi
version=$(dpkg-deb -f "$deb" Version)

root=$work/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/floortaper
[ -f "$doc/copyright" ] && [ -f "$doc/changelog.gz" ] || fail "no copyright or changelog.gz in $doc"
gunzip -c "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    fail "the change log's newest entry is not $version"
[ -f "$root/usr/share/man/man1/floortaper.1.gz" ] || fail "no manual page"
[ -f "$root/usr/lib/floortaper/translations/floortaper_de.qm" ] || fail "no German translation"
entry=$root/usr/share/applications/floortaper.desktop
desktop-file-validate "$entry" || fail "desktop entry not valid"
# field KEY [DESKTOP_FILE]
field() { sed -n "s/^$1=//p" "${2:-$entry}"; }
icon=$root/usr/share/icons/hicolor/48x48/apps/$(field Icon).png
[ -f "$icon" ] || fail "no hicolor icon $icon"
# The metainfo that software centres list the program by: valid, and naming the launcher installed above.
appstreamcli validate-tree --no-net --strict "$root/usr" || fail "AppStream metainfo not valid"
metainfo=$root/usr/share/metainfo/org.example.floortaper.metainfo.xml
[ -f "$metainfo" ] || fail "no $metainfo"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "AppStream metainfo not valid, pedantically"
newest=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n1)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, not $version"
launcher=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ "$launcher" = "$(basename "$entry")" ] || fail "metainfo names the launcher '$launcher'"
program=$root$(field Exec)
[ "$(field Exec)" = /usr/bin/floortaper ] || fail "Exec is $(field Exec)"
[ -L "$program" ] || fail "$program is not a link"
directory=$(realpath "$root$(field Path)")
for file in floortaper Floortaper.html microphone.png; do
    [ -f "$directory/$file" ] || fail "$file missing beside the executable"
done

# The desktop's opener as Help runs it: it writes the URL it was given into the probe's report.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "help %%s\\n" "$1" >>"$FLOORTAPER_PROBE_REPORT"\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

# launch DIRECTORY [VARIABLE=value ...]: prints what the probe saw when the program was started from DIRECTORY,
# offscreen unless the variables say otherwise.
launch() {
    local directory=$1
    shift
    rm -f "$work/report"
    (cd "$directory" && timeout 20 env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" \
        PATH="$work/bin:$PATH" FLOORTAPER_PROBE_REPORT="$work/report" LD_PRELOAD="$probe" "$@" "$program" \
        >/dev/null 2>&1) ||
        fail "program did not end cleanly when started from $directory"
    tr '\n' ' ' <"$work/report"
}

mkdir "$work/elsewhere"
seen=$(launch "$work/elsewhere")
[[ "$seen" == *"help file://$directory/Floortaper.html"* ]] || fail "help URL from another directory: $seen"
[[ "$seen" == *"icon none"* ]] || fail "icon from a directory without microphone.png: $seen"

seen=$(launch "$directory")
size=$(identify -format '%wx%h' "$directory/microphone.png")
[[ "$seen" == *"icon $size "* ]] || fail "icon from the desktop entry's Path (expected $size): $seen"
[[ "$seen" != *modal* ]] || fail "warning at start-up: $seen"

# On a desktop the installed icons are found through the icon theme, from any directory, in every size. The theme's
# index comes from this machine's hicolor-icon-theme; the icons only from the package.
sizes=$(find "$root/usr/share/icons/hicolor" -name "$(field Icon).png" | sed 's|.*/\([0-9]*x[0-9]*\)/apps/.*|\1|' |
    sort -n | tr '\n' ' ')
themes=$work/themes
mkdir -p "$themes/icons/hicolor"
cp /usr/share/icons/hicolor/index.theme "$themes/icons/hicolor/"
x_session_start "$work/x" || fail "no Xvfb display"
seen=$(launch "$work/elsewhere" QT_QPA_PLATFORM=xcb XDG_DATA_DIRS="$root/usr/share:$themes" XDG_DATA_HOME="$work/data")
[[ "$seen" == *"icon $sizes"* ]] || fail "icon from the theme (expected $sizes): $seen"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
other=$prefix/share/applications/floortaper.desktop
desktop-file-validate "$other" || fail "desktop entry under $prefix not valid"
[ "$(field Exec "$other")" = "$prefix/bin/floortaper" ] || fail "Exec under $prefix: $(field Exec "$other")"
[ "$(field Path "$other")" = "$prefix/lib/floortaper" ] || fail "Path under $prefix: $(field Path "$other")"
for file in bin/floortaper lib/floortaper/floortaper lib/floortaper/Floortaper.html; do
    [ -f "$prefix/$file" ] || fail "$file missing under $prefix"
done
echo "package $(basename "$deb") checked"
