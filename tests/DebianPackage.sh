#!/usr/bin/env bash
# Builds the Debian package, installs it with apt, starts the installed
# program under Xvfb until its window shows (within a minute: a new home
# builds its GStreamer registry first), and removes the package again.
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
test -x /usr/bin/document-camera
test -f /usr/share/applications/com.corvane.DocumentCamera.desktop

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
HOME=$home DISPLAY=$display QT_QPA_PLATFORM=xcb document-camera > "$work/run.log" 2>&1 &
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
test ! -e /usr/bin/document-camera
echo "package installed, started and removed"
