#!/usr/bin/env bash
# Installs, builds and starts Zerrin from its program folder build/zerrin/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/zerrin/zerrin "$@"
