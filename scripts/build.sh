#!/usr/bin/env bash
# Configures and builds into build/ (the program and its folder's template are in build/zerrin/; the
# program keeps its own folder in ~/.local/share/zerrin/). Extra arguments go to
# CMake, e.g. -DZERRIN_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
