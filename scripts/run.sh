#!/usr/bin/env bash
# Installs what Zerrin needs to build and run, builds the program and its program folder
# build/zerrin/ (not the tests: scripts/test.sh builds those), links it as /usr/local/bin/zerrin
# so that `zerrin` works from anywhere afterwards, and starts it. Without a display the window
# opens on a virtual screen (Xvfb) and the script says how to look at it and how to stop it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
# A fresh build folder leaves the tests out (their libraries are not installed yet); one that
# the test command configured keeps them, but only the program is built here.
options=()
if [ ! -f build/CMakeCache.txt ]; then options=(-DZERRIN_TESTS=OFF); fi
BUILD_TARGETS="zerrin program_data" bash scripts/build.sh "${options[@]}"
program="$PWD/build/zerrin/zerrin"
if [ -w /usr/local/bin ]; then ln -sf "$program" /usr/local/bin/zerrin; fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec bash scripts/virtual-screen.sh "$program" "$@"
fi
exec "$program" "$@"
