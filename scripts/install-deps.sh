#!/usr/bin/env bash
# Installs what Zerrin needs to build, run and test on Debian 12 (run as root).
# Skips apt entirely when every package is already present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  libcurl4-openssl-dev libminizip-dev zlib1g-dev
  libespeak-ng-dev libespeak-ng1 espeak-ng-data
  libuchardet-dev
  libopencc-dev libxml2-dev epubcheck
  fonts-arphic-ukai fonts-arphic-uming fonts-lxgw-wenkai fonts-dejavu-core fonts-noto-cjk qt6-translations-l10n
  unicode-data libbz2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libpugixml-dev libgif-dev imagemagick time ripgrep gifsicle hyperfine
  xvfb xauth openbox xdotool x11-utils
  help2man desktop-file-utils appstream
  python3 openssl
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
