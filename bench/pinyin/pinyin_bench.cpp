// ToPinyin of a 20-character category name over the program folder's generated table: the
// lookup's in-memory table against the reader that scans the file line by line for every
// character (line_scan_pinyin.h, the behaviour the table must reproduce). Prints the ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "line_scan_pinyin.h"
#include "pinyin/pinyin_lookup.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace {

// The name is 20 characters and 20 UTF-16 code units, so both readers do one lookup per character.
const std::u16string kName = u"天下第一武林高手传奇之龙凤呈祥江湖风云录";  // 20 characters

std::u16string DataPath() { return zerrin::PinyinDataPath(zerrin::AbsoluteFolder(zerrin::Utf8ToWide(ZERRIN_PROGRAM_DIR))); }

void BM_ToPinyinTable(benchmark::State& state) {
  zerrin::PinyinLookup lookup(DataPath());
  // SkipWithError returns void, so the benchmark ends here when the table is missing.
  if (!lookup.IsOpen()) return state.SkipWithError("no pinyin table in the program folder");
  for (auto _ : state) benchmark::DoNotOptimize(lookup.ToPinyin(kName));
}
BENCHMARK(BM_ToPinyinTable);

void BM_ToPinyinLineScan(benchmark::State& state) {
  zerrin::test::LineScanPinyin scan(zerrin::WideToUtf8(DataPath()));
  if (!scan.ok()) return state.SkipWithError("no pinyin table in the program folder");
  for (auto _ : state) benchmark::DoNotOptimize(scan.ToPinyin(kName));
}
BENCHMARK(BM_ToPinyinLineScan);

// The average is timed outside Google Benchmark, so that both readers can be set side by side in a
// single ratio.
double SecondsPerCall(auto&& call, int calls) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(call());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zerrin::PinyinLookup lookup(DataPath());
  zerrin::test::LineScanPinyin scan(zerrin::WideToUtf8(DataPath()));
  // The comparison below needs both readers; without the table the program exits with 1.
  if (!lookup.IsOpen() || !scan.ok()) return 1;
  // The exit code reports whether the two readers agree on this name; a mismatch makes it 1.
  const bool same = lookup.ToPinyin(kName) == scan.ToPinyin(kName);
  const double table = SecondsPerCall([&] { return lookup.ToPinyin(kName); }, 200000);
  // Giving the table 200,000 calls and the line scan 200 (a ratio of 1000) keeps both loops to
  // about the same length when the target is just met.
  const double lines = SecondsPerCall([&] { return scan.ToPinyin(kName); }, 200);
  // For example, 0.5 us for the table and 800 us for the line scan give 1600x, which meets the
  // target.
  std::printf("ToPinyin, 20 characters: table %.3f us, line scan %.1f us, %.0fx faster (target >= 1000x: %s); same text: %s\n",
              table * 1e6, lines * 1e6, lines / table, lines / table >= 1000 ? "met" : "missed", same ? "yes" : "NO");
  return same ? 0 : 1;
}
