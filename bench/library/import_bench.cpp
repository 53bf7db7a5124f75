// Importing a 10 MB GBK novel of 1000 chapters (generated at start-up, never checked in) into a
// fresh library: decoding, splitting and writing 1000 chapter files. In the same run the baseline,
// `iconv -f GB18030 -t UTF-16LE` of the same file, and the decode-and-split step alone (chapters
// handed to a sink that only counts them). After the runs the program prints the import time, its
// ratio to iconv's, chapter files written per second and whether the target (<= 3x) is met.
//
// `library_bench --write-novel PATH` only writes the novel, for measuring the peak memory of
// `zerrin import PATH` with /usr/bin/time -v.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "library/chapter_splitter.h"
#include "library/txt_decode.h"
#include "library/txt_import.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/measured_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChapters = 1000;
constexpr std::size_t kNovelBytes = 10'000'000;

std::u16string ChineseNumber(int n) {
  static const std::u16string digits = u"零一二三四五六七八九";
  if (n == 1000) return u"一千";
  std::u16string out;
  const int hundreds = n / 100, tens = n / 10 % 10, units = n % 10;
  if (hundreds) out += std::u16string(1, digits[hundreds]) + u"百";
  if (tens) out += (tens == 1 && !hundreds ? u"" : std::u16string(1, digits[tens])) + u"十";
  else if (hundreds && units) out += u"零";
  if (units) out += digits[units];
  return out;
}

// A novel in the common shape: a title block, then chapters headed "第…章 title", each about
// 5000 characters of lines of 20 to 120 characters with the usual punctuation, "第" here and
// there inside the text as real prose has it.
std::string MakeNovel() {
  static const std::u16string pool =
      u"的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而"
      u"方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应"
      u"开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气向道命此"
      u"变条只没结解问意建月公无系军很情者最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老"
      u"头基资边流路级少图山统接知较将组见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门"
      u"即保治北造百规热领七海口东导器压志世金增争济阶油思术极交受联什认六共权收证改清己美再采转更单风切打白教速花";
  std::mt19937 random(20240601);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::u16string text = u"长河落日\n无名氏 著\n\n";
  const std::size_t chapterBytes = kNovelBytes / kChapters;
  for (int c = 1; c <= kChapters; ++c) {
    text += u"第";
    text += ChineseNumber(c);
    text += u"章 ";
    for (std::size_t i = 0, n = 2 + pick(6); i < n; ++i) text += pool[pick(pool.size())];
    text += u"\n";
    const std::size_t chapterEnd = text.size() + chapterBytes / 2 - 12;
    while (text.size() < chapterEnd) {
      text += u"\u3000\u3000";
      for (std::size_t i = 0, n = 20 + pick(100); i < n; ++i) {
        const std::size_t r = pick(1000);
        if (r < 40) text += u"，";
        else if (r < 42) text += u"第";
        else if (r < 45) text += u"“";
        else if (r < 48) text += u"”";
        else text += pool[pick(pool.size())];
      }
      text += pick(4) == 0 ? u"！\n" : u"。\n";
    }
  }
  return zerrin::EncodeText(text, zerrin::CodePage::Ansi);
}

const fs::path& WorkFolder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("zerrin_import_bench_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

const fs::path& NovelPath() {
  static const fs::path path = [] {
    const fs::path p = WorkFolder() / "长河落日.txt";
    zerrin::WriteFileAtomic(zerrin::FromPath(p), MakeNovel());
    return p;
  }();
  return path;
}

struct Figures {
  double secondsPerRun = 0;
  int files = 0;
  std::size_t units = 0;
};
Figures g_import, g_iconv, g_split;

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ImportNovel(benchmark::State& state) {
  const std::u16string novel = zerrin::FromPath(NovelPath());
  double total = 0;
  int run = 0;
  for (auto _ : state) {
    const fs::path folder = WorkFolder() / ("program" + std::to_string(run++));
    fs::create_directories(folder);
    const std::u16string library = zerrin::LibraryRoot(zerrin::FromPath(folder));
    const auto start = std::chrono::steady_clock::now();
    const zerrin::TxtEntryOutcome outcome = zerrin::OpenTxtEntry(library, novel);
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    total += seconds;
    g_import.files = outcome.import.split.filesWritten;
    if (!outcome.imported || outcome.import.split.filesFailed != 0) state.SkipWithError("import failed");
    fs::remove_all(folder);
  }
  g_import.secondsPerRun = total / static_cast<double>(state.iterations());
  state.counters["chapter_files"] = g_import.files;
  state.counters["files_per_s"] = g_import.files / g_import.secondsPerRun;
}
BENCHMARK(BM_ImportNovel)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Decoding and splitting only, the chapters handed to a sink that counts them.
class CountingSink final : public zerrin::ChapterSink {
 public:
  bool WriteShortPiece(std::u16string_view, std::u16string_view) override { return ++files > 0; }
  bool BeginBook(std::u16string_view) override { return true; }
  bool WriteChapterFile(std::u16string_view, std::u16string_view) override { return ++files > 0; }
  int files = 0;
};

void BM_DecodeAndSplit(benchmark::State& state) {
  const std::u16string novel = zerrin::FromPath(NovelPath());
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const zerrin::DecodedTxt decoded = zerrin::ReadTxtFile(novel);
    CountingSink sink;
    zerrin::SplitIntoChapters(u"长河落日", decoded.text, u"", u"", sink);
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    total += seconds;
    g_split.files = sink.files;
    g_split.units = decoded.text.size();
  }
  g_split.secondsPerRun = total / static_cast<double>(state.iterations());
  state.counters["units"] = static_cast<double>(g_split.units);
}
BENCHMARK(BM_DecodeAndSplit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_IconvBaseline(benchmark::State& state) {
  const std::vector<std::string> command = {"iconv", "-f", "GB18030", "-t", "UTF-16LE", NovelPath().string()};
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!zerrin::bench::RunProgram(command, WorkFolder() / "iconv.out")) state.SkipWithError("iconv failed");
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    total += seconds;
  }
  g_iconv.secondsPerRun = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IconvBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-novel") == 0) {
    return zerrin::WriteFileAtomic(zerrin::Utf8ToWide(argv[2]), MakeNovel()) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("novel: %s, %ju bytes\n", NovelPath().c_str(), static_cast<std::uintmax_t>(fs::file_size(NovelPath())));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_import.secondsPerRun > 0 && g_iconv.secondsPerRun > 0) {
    const double ratio = g_import.secondsPerRun / g_iconv.secondsPerRun;
    std::printf("import %.1f ms (%d chapter files, %.0f files/s); decode+split alone %.1f ms; iconv %.1f ms\n",
                g_import.secondsPerRun * 1e3, g_import.files, g_import.files / g_import.secondsPerRun,
                g_split.secondsPerRun * 1e3, g_iconv.secondsPerRun * 1e3);
    std::printf("import / iconv = %.2f (target <= 3: %s)\n", ratio, ratio <= 3.0 ? "met" : "MISSED");
  }
  std::error_code ec;
  fs::remove_all(WorkFolder(), ec);
  return 0;
}
