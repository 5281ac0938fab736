#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Karvelo need — only the ones
# missing. Runs apt-get as root, or through sudo when not root.
set -euo pipefail

packages=(cmake g++ libtsan2 make ninja-build pkg-config gettext python3 libgtest-dev libbenchmark-dev
          qt6-base-dev fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei locales xvfb xauth
          xdotool imagemagick at-spi2-core dbus python3-gi gir1.2-atspi-2.0
          orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox "$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
