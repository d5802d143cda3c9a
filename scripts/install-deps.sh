#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Document Camera.
# Quick when everything is already there: apt-get runs only for missing packages.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # Qt 5.15
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5svg5-dev
  # GStreamer: camera streaming, recording, film playback
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-tools
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav
  gstreamer1.0-pulseaudio gstreamer1.0-alsa
  # JPEG encoding of recorded frames
  libturbojpeg0-dev
  # V4L2/UVC headers
  linux-libc-dev
  # fonts the layouts are measured in
  fonts-liberation2 fonts-crosextra-carlito fonts-noto-cjk
  # printing
  cups printer-driver-cups-pdf
  # on-screen tests and media checks
  xvfb xauth xcompmgr x11-apps x11-utils imagemagick ffmpeg poppler-utils
  # monitors of one desktop side by side and stacked (window placement tests)
  xserver-xephyr
  # Qt's own dialogs in the program's language
  qttranslations5-l10n
  # packaging checks
  desktop-file-utils appstream dpkg-dev
  # benchmarks
  libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
