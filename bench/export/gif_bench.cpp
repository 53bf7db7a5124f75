// Encoding 10 frames of a 1000 x 700 true-colour animation: our GIF writer and, in the same run,
// ImageMagick's convert making a GIF of the same frames from BMP files. Two kinds of frames:
// photo-like scenes (argument 0) and text pages (argument 1). After the runs the program prints
// the time and file-size ratios (ours / ImageMagick's) for each kind.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "export/gif_writer.h"
#include "platform/file_system.h"
#include "support/measured_runs.h"
#include "synthetic_pictures.h"

namespace {

namespace fs = std::filesystem;
using zerrin::bench::Figures;
using zerrin::bench::Measure;
using zerrin::bench::MeasureConvert;
using zerrin::gif::Frame;

// Every frame of both kinds is 1000 by 700 pixels, and each GIF holds 10 of them, so both writers
// encode the same 7,000,000 pixels per run.
constexpr int kWidth = 1000, kHeight = 700, kFrames = 10;

constexpr int kKinds = 2;
// Indexed by kind (0 or 1) and used only to label the summary that main prints.
const char* const kKindNames[kKinds] = {"photo-like", "text page"};

// Kind 0 draws a different photo-like scene for each index i. Kind 1 keeps the page colour and
// adds i * 0x080000 to the ink, so frame 9 has ink 0x1C1C24 + 0x480000 = 0x641C24.
std::vector<Frame> MakeFrames(int kind) {
  std::vector<Frame> f;
  for (int i = 0; i < kFrames; ++i) {
    if (kind == 0) {
      f.push_back(zerrin::gif::testing::PhotoLikeFrame(kWidth, kHeight, i, 1));
    } else {
      // The page stays, the ink colour breathes from frame to frame as in a highlight animation.
      const std::uint32_t ink = 0x1C1C24 + static_cast<std::uint32_t>(i) * 0x080000;
      f.push_back(zerrin::gif::testing::PageLikeFrame(kWidth, kHeight, 0xF3E9D2, ink));
    }
  }
  return f;
}

const std::vector<Frame>& Frames(int kind) {
  // Both kinds are built once, on the first call, so making the frames is never part of a timed
  // run, and the two benchmarks encode identical frames. `kind` must be 0 or 1.
  static const std::vector<Frame> frames[kKinds] = {MakeFrames(0), MakeFrames(1)};
  return frames[kind];
}

const fs::path& WorkFolder() {
  static const fs::path dir = [] {
    // The process id in the folder name keeps two runs at the same time from sharing files. main
    // removes the folder at the end.
    fs::path d = fs::temp_directory_path() / ("zerrin_gif_bench_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// A plain 24-bit bottom-up BMP, as the picture export writes its frames.
void WriteBmp(const fs::path& path, const Frame& f) {
  // BMP rows are padded to a multiple of 4 bytes. For width 1000 the row is 3000 bytes with no
  // padding; for width 1001 it is (3003 + 3) / 4 * 4 = 3004, one pad byte.
  const std::uint32_t row = (static_cast<std::uint32_t>(f.width) * 3 + 3) / 4 * 4;
  const std::uint32_t image = row * static_cast<std::uint32_t>(f.height);
  std::string b;
  // Both helpers write little-endian, the byte order that BMP headers use.
  const auto u16 = [&](std::uint32_t v) { b.push_back(char(v & 0xFF)); b.push_back(char(v >> 8 & 0xFF)); };
  const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  b += "BM";
  // File header: total size, two reserved fields, and pixel data at offset 54, which is the
  // 14-byte file header plus the 40-byte info header.
  u32(54 + image); u16(0); u16(0); u32(54);
  // A positive height marks the rows as stored bottom-up, which the loop below matches.
  u32(40); u32(static_cast<std::uint32_t>(f.width)); u32(static_cast<std::uint32_t>(f.height)); u16(1); u16(24);
  u32(0); u32(image); u32(0); u32(0); u32(0); u32(0);
  for (int y = f.height - 1; y >= 0; --y) {
    for (int x = 0; x < f.width; ++x) {
      const std::uint32_t p = f.pixels[static_cast<std::size_t>(y) * f.width + x];
      // The low byte goes first, then bits 8 to 15, then bits 16 to 23, in BMP's blue-green-red
      // order.
      b.push_back(char(p & 0xFF)); b.push_back(char(p >> 8 & 0xFF)); b.push_back(char(p >> 16 & 0xFF));
    }
    b.append(row - static_cast<std::uint32_t>(f.width) * 3, '\0');
  }
  std::ofstream(path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

// Filled per kind by the benchmarks and read by main after all runs.
Figures ours[kKinds], magick[kKinds];

void BM_GifWriter(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const std::vector<Frame>& frames = Frames(kind);
  const fs::path out = WorkFolder() / "ours.gif";
  Figures& figures = ours[kind];
  Measure(state, figures, [&] {
    // A failed write returns false. After a good write the file size is recorded for the size
    // ratio.
    if (!zerrin::gif::WriteGifFile(zerrin::FromPath(out), frames)) return false;
    figures.fileBytes = fs::file_size(out);
    return true;
  });
}
BENCHMARK(BM_GifWriter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_ImageMagickConvert(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const fs::path dir = WorkFolder();
  // The BMPs are written before MeasureConvert starts, so writing them is not timed. The names f00
  // to f09 share the prefix dir / "f".
  for (int i = 0; i < kFrames; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%02d.bmp", i);
    WriteBmp(dir / name, Frames(kind)[static_cast<std::size_t>(i)]);
  }
  MeasureConvert(state, magick[kind], dir / "f", dir / "magick.gif");
}
BENCHMARK(BM_ImageMagickConvert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int kind = 0; kind < kKinds; ++kind) {
    const Figures& a = ours[kind];
    const Figures& b = magick[kind];
    // A kind is skipped unless both sides ran, for example when a filter left one out. This also
    // avoids dividing by zero.
    if (a.secondsPerRun <= 0 || b.secondsPerRun <= 0) continue;
    const double timeRatio = a.secondsPerRun / b.secondsPerRun;
    const double sizeRatio = static_cast<double>(a.fileBytes) / static_cast<double>(b.fileBytes);
    std::printf("\n%d %s frames of %dx%d, 24-bit\n", kFrames, kKindNames[kind], kWidth, kHeight);
    std::printf("  ours:        %8.1f ms  %9ju bytes\n", a.secondsPerRun * 1000, a.fileBytes);
    std::printf("  ImageMagick: %8.1f ms  %9ju bytes\n", b.secondsPerRun * 1000, b.fileBytes);
    std::printf("  time ratio %.3f (target <= 1.0: %s)\n", timeRatio, timeRatio <= 1.0 ? "met" : "MISSED");
    std::printf("  size ratio %.3f (target <= 1.1: %s)\n", sizeRatio, sizeRatio <= 1.1 ? "met" : "MISSED");
  }
  // The error_code form makes a failed removal of the work folder silent instead of throwing.
  std::error_code ignored;
  fs::remove_all(WorkFolder(), ignored);
  return 0;
}
