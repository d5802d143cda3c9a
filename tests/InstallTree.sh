#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the layout and the
# desktop files, and starts the installed program, which must find its
# catalogues beside itself. Usage: InstallTree.sh <build dir>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > /dev/null

program=$prefix/lib/document-camera/document-camera
test -x "$program"
test "$(readlink -f "$prefix/bin/document-camera")" = "$(readlink -f "$program")"
for language in de es fr ja ru zh-tw en; do
  test -f "$prefix/lib/document-camera/VELTA_$language.qm"
done
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  test -f "$prefix/share/icons/hicolor/$size/apps/document-camera.png"
done
test -f "$prefix/share/icons/hicolor/scalable/apps/document-camera.svg"
desktop-file-validate "$prefix/share/applications/com.corvane.DocumentCamera.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.corvane.DocumentCamera.metainfo.xml"

# A stored language whose catalogue is missing falls back to "en": "de" stays
# only if the installed program found VELTA_de.qm beside itself.
home=$work/home
mkdir -p "$home/.config/Corvane"
printf '[General]\nlanguage=de\n' > "$home/.config/Corvane/Document Camera.conf"
status=0
HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen \
  timeout 4 "$prefix/bin/document-camera" > "$work/log" 2>&1 || status=$?
test "$status" -eq 124 || { cat "$work/log"; echo "the installed program exited with $status"; exit 1; }
grep -q '^language=de$' "$home/.config/Corvane/Document Camera.conf"
test -d "$home/Documents/Document Camera/images"
echo "install tree complete"
