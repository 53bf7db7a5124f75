#!/usr/bin/env bash
# Installs, builds and runs the whole test suite (no display needed). In CI (CI=true) every
# compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/check-layers.sh
werror=OFF
if [ "${CI:-}" = true ]; then werror=ON; fi
bash scripts/build.sh -DZERRIN_TESTS=ON -DZERRIN_WERROR="$werror"
export QT_QPA_PLATFORM=offscreen LC_ALL=C
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j2
if [ -x scripts/fuzz-smoke.sh ]; then bash scripts/fuzz-smoke.sh; fi
