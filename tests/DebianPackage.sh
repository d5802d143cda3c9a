#!/usr/bin/env bash
# Builds the Debian package, installs it with apt, checks the menu entry and
# its icon, starts the installed program the way the entry does under Xvfb
# until its window shows (within a minute: a new home builds its GStreamer
# registry first), and removes the package again, which must leave nothing.
# Usage: DebianPackage.sh <build dir>
set -euo pipefail
build=$1
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
work=$(mktemp -d)
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2> /dev/null || true
  $sudo apt-get remove -y -q document-camera > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work" > "$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
package=$(ls "$work"/document-camera_*.deb)
dpkg-deb -f "$package" Depends | grep -q 'libqt5widgets5'
dpkg-deb -f "$package" Depends | grep -q 'gstreamer1.0-plugins-good'
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$package" > "$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; exit 1; }
dpkg-query -L document-camera > "$work/files"
test "$(command -v document-camera)" = /usr/bin/document-camera
if readelf -S --wide /usr/lib/document-camera/document-camera | grep -q '\.debug_info'; then
  echo "the installed program is not stripped"
  exit 1
fi
entry=/usr/share/applications/com.corvane.DocumentCamera.desktop
desktop-file-validate "$entry"
icon=$(sed -n 's/^Icon=//p' "$entry")
test -f "/usr/share/icons/hicolor/48x48/apps/$icon.png"
test -f "/usr/share/icons/hicolor/scalable/apps/$icon.svg"
command=$(sed -n 's/^Exec=//p' "$entry")
test -n "$command"

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x800x24 3> "$work/display" > /dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
display=:$(cat "$work/display")
home=$work/home
mkdir -p "$home"
# shellcheck disable=SC2086 # the entry's command line is split as a launcher does
HOME=$home DISPLAY=$display QT_QPA_PLATFORM=xcb $command > "$work/run.log" 2>&1 &
program=$!
shown=no
for _ in $(seq 1 300); do
  if DISPLAY=$display xwininfo -root -tree 2> /dev/null | grep -q '"Document Camera"'; then
    shown=yes
    break
  fi
  sleep 0.2
done
kill "$program" 2> /dev/null || true
wait "$program" 2> /dev/null || true
[ "$shown" = yes ] || { cat "$work/run.log"; echo "no window appeared"; exit 1; }

$sudo apt-get remove -y -q document-camera > /dev/null
# Nothing is left for a purge, and of the package's paths only folders that
# other packages share remain.
if dpkg-query -W document-camera > /dev/null 2>&1; then
  echo "dpkg still knows the package after its removal"
  exit 1
fi
while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    if [ -L "$path" ] || [ ! -d "$path" ] || ! dpkg-query -S "$path" > /dev/null 2>&1; then
      echo "left behind: $path"
      exit 1
    fi
  fi
done < "$work/files"
echo "package installed, started and removed"
