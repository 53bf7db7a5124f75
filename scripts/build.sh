#!/usr/bin/env bash
# Configures and builds into build/ (the program and its folder's template are in build/zerrin/; the
# program keeps its own folder in ~/.local/share/zerrin/). Extra arguments go to CMake, e.g.
# -DZERRIN_SANITIZE=ON; BUILD_TARGETS="zerrin program_data" builds only those.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
# shellcheck disable=SC2086  # the targets are words
cmake --build "$build" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
