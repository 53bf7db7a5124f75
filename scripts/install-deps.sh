#!/usr/bin/env bash
# Installs what Zerrin needs on Debian 12 (run as root):
#   bash scripts/install-deps.sh run    what the program needs to build and run (scripts/run.sh)
#   bash scripts/install-deps.sh        that and what the tests, benchmarks and fuzzers need
#                                       besides (scripts/test.sh)
# Skips apt entirely when every package is already present.
set -euo pipefail

# To build and run the program and its program folder.
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  libcurl4-openssl-dev libminizip-dev zlib1g-dev
  libespeak-ng-dev libespeak-ng1 espeak-ng-data
  libuchardet-dev
  libopencc-dev libxml2-dev
  fonts-arphic-ukai fonts-arphic-uming fonts-lxgw-wenkai fonts-dejavu-core fonts-noto-cjk qt6-translations-l10n
  unicode-data libbz2-dev help2man
  xvfb xauth imagemagick
)
# Besides, for the tests, benchmarks and fuzzers.
test_packages=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libpugixml-dev libgif-dev time ripgrep gifsicle hyperfine
  openbox xdotool x11-utils epubcheck
  desktop-file-utils appstream file
  python3 openssl
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
