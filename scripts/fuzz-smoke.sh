#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (30 by default).
# Seeds, where a target has them, lie in fuzz/<folder>/seeds/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DZERRIN_FUZZ=ON -DZERRIN_TESTS=OFF \
  -DZERRIN_ASSETS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_all
shopt -s nullglob
targets=("$build"/fuzzers/*)
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets"; exit 0; }
passed=0
for t in "${targets[@]}"; do
  name=$(basename "$t")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=$(find fuzz -type d -path "*/seeds/$name" | head -n 1)
  echo "fuzz: $name for ${seconds}s"
  "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" ${seeds:+"$seeds"} >"$build/$name.log" 2>&1 || { tail -n 40 "$build/$name.log"; echo "fuzz: $name FAILED"; exit 1; }
  passed=$((passed + 1))
done
echo "fuzz: $passed targets ran clean"
