#!/usr/bin/env bash
# Installs what is missing on Debian 12. Without arguments: what building and playing the game
# needs. With --tests: also what the tests, the test tools and the benchmarks need to build and
# run, among them the large General MIDI soundfont that the music's level check plays every
# piece through and the formatter the format check runs. Quiet when all is there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libstb-dev libfluidsynth-dev libx11-dev
  timgm6mb-soundfont fonts-ipafont-gothic fonts-ipafont-mincho fonts-mplus
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev libxdamage-dev fluid-soundfont-gm clang-format
    xvfb xauth x11-utils x11-apps x11-xserver-utils imagemagick xdotool openbox sox wmctrl
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
