#!/usr/bin/env bash
# Set-up of the search benchmark: ripgrep, which it compares the library search against.
# The generated library itself is built by the benchmark in a temporary folder.
set -euo pipefail
if ! command -v rg >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends ripgrep >/dev/null || {
    $sudo apt-get update >/dev/null
    $sudo apt-get install -y --no-install-recommends ripgrep >/dev/null
  }
fi
rg --version | head -n 1
