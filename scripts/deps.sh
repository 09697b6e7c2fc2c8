#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pelmo need.
# As root it installs what is missing; otherwise it prints the command to run.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libbenchmark-dev
  clang libclang-rt-dev clang-format git
  fonts-dejavu-core fonts-ipafont-gothic fonts-noto-cjk
  chromium
  xvfb xdotool xclip x11-utils imagemagick python3 libx11-dev
  qt6-wayland weston wl-clipboard
  desktop-file-utils appstream man-db groff-base dpkg-dev file librsvg2-bin
  stockfish
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Pelmo needs these Debian packages. Run as root:" >&2
  echo "  apt-get update && $cmd" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
$cmd
