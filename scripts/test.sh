#!/usr/bin/env bash
# Installs, builds and runs the whole test suite (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-layers.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen LC_ALL=C
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j2
if [ -x scripts/fuzz-smoke.sh ]; then bash scripts/fuzz-smoke.sh; fi
