#pragma once
// Timed runs of ours beside an outside tool doing the same work, for the ratios a benchmark
// prints after its rows.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zerrin::bench {

// What a run took on average and the size of the file it wrote.
struct Figures {
  double secondsPerRun = 0;
  std::uintmax_t fileBytes = 0;
};

// Times `run` (which returns false when it failed) once per iteration into `figures`, and shows
// the size of the file the last run wrote as the row's file_bytes.
template <class Run>
void Measure(benchmark::State& state, Figures& figures, Run run) {
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!run()) {
      state.SkipWithError("run failed");
      return;
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  figures.secondsPerRun = total / static_cast<double>(state.iterations());
  if (figures.fileBytes) state.counters["file_bytes"] = static_cast<double>(figures.fileBytes);
}

// Times ImageMagick's convert making the looping GIF `out` of the bitmaps `prefix`*.bmp in name
// order, 50 hundredths of a second a frame, into `figures`. It runs the distribution's binary
// itself, not whatever a PATH entry puts in front of it.
inline void MeasureConvert(benchmark::State& state, Figures& figures, const std::filesystem::path& prefix,
                           const std::filesystem::path& out) {
  const char* convert = std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
  const std::string command =
      std::string(convert) + " -delay 50 -loop 0 '" + prefix.string() + "'*.bmp '" + out.string() + "'";
  Measure(state, figures, [&] {
    if (std::system(command.c_str()) != 0) return false;
    figures.fileBytes = std::filesystem::file_size(out);
    return true;
  });
}

}  // namespace zerrin::bench
