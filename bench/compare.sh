#!/usr/bin/env bash
# bench/compare.sh [BUILD_DIR]: whole-process comparisons of zerrin against outside programs
# doing the same work, printed as one table of ratios (min and median, with the load):
#   --version                against a program that links Qt Widgets and prints a line
#   first frame              against a Qt program showing a label of Chinese text (on Xvfb)
#   import of a 10 MB novel  against iconv converting it to UTF-8 (time and peak RSS)
#   first and warm search    against rg -c over the same novels as UTF-8 files
#   render --all per screen  against QTextDocument pages of the same text saved as PNG
#   GIF of page frames       against ImageMagick's convert (time) and gifsicle -O3 (size)
# Builds nothing. BUILD_DIR (build-bench by default) must be configured with -DZERRIN_BENCH=ON
# and have the targets zerrin, program_data (the pictures a reader's page shows), qt_print_line,
# qt_label_frame, qt_text_pages and peak_rss built, e.g.
#   cmake -S . -B build-bench -G Ninja -DZERRIN_BENCH=ON -DZERRIN_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-bench --target zerrin program_data qt_print_line qt_label_frame qt_text_pages peak_rss
# The peers (iconv, rg, convert, gifsicle, Xvfb) come from scripts/install-deps.sh.
# ROUNDS (10) sets the interleaved rounds a pair, COPIES (19) the imports of each corpus novel,
# ONLY (e.g. ONLY=search,gif) the comparisons run: version, frame, import, search, render, gif.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in python3 iconv rg gifsicle; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing (bash scripts/install-deps.sh)" >&2; exit 1; }
done
exec python3 "$here/compare.py" "${1:-$here/../build-bench}"
