// The library search over a generated library: the corpus novel 三国 (GB18030) imported 25
// times with the library's importer (about 30 MB of chapter text as UTF-16, some 3,000 chapter
// files), searched for 孔明 as the search dialog does (reading, matching, composing the result
// files; nothing is written), three ways:
//   cold        without the search cache: every chapter file is read, unscrambled and parsed
//               (the operating system's file cache is warm after the first run);
//   cache build the first search with an empty cache folder: cold, plus writing the cache;
//   warm        with the cache built: the chapters' units come from the mapped cache.
// ripgrep counts the word in the same texts written as UTF-8 files, in the same run, when `rg`
// is on the PATH (bench/search/setup.sh installs it), started without a shell. The ratios are
// printed at the end; the product's first search is the cache build. These figures are
// in-process (no process start on our side): bench/compare.sh gives the whole-process ones.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "document/conversions.h"
#include "document/scramble.h"
#include "document/xml_cursor.h"
#include "library/txt_import.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "search/chapter_units.h"
#include "search/library_search.h"
#include "support/measured_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 25;
const std::u16string kWord = u"孔明";

struct Library {
  fs::path root;
  std::u16string library;
  fs::path utf8;  // the chapter texts as UTF-8 files, for ripgrep
  std::u16string cache;  // the search cache folder
  std::size_t chapterUnits = 0;
  std::size_t chapters = 0;
  bool ripgrep = false;
};

bool HaveRipgrep() { return std::system("command -v rg >/dev/null 2>&1") == 0; }

Library& TheLibrary() {
  static Library lib = [] {
    Library l;
    char pattern[] = "/tmp/zerrin_search_bench-XXXXXX";
    l.root = ::mkdtemp(pattern);
    l.library = zerrin::FromPath(l.root / "藏书库");
    fs::create_directories(l.root / "藏书库");
    const fs::path novel = fs::path(ZERRIN_CORPUS_DIR) / "sanguo.txt";
    for (int i = 0; i < kCopies; ++i) {
      const fs::path copy = l.root / ("三国" + std::to_string(100 + i) + ".txt");
      fs::copy_file(novel, copy);
      (void)zerrin::OpenTxtEntry(l.library + u"/", zerrin::FromPath(copy));
      fs::remove(copy);
    }
    l.ripgrep = HaveRipgrep();
    int n = 0;
    for (const std::u16string& chapter : zerrin::ListSearchChapters(l.library)) {
      ++l.chapters;
      auto units = zerrin::ReadChapterUnits(chapter);
      if (!units) continue;
      const std::u16string& text = units->text;
      l.chapterUnits += text.size();
      if (l.ripgrep) {
        const int index = n++;
        const fs::path file = l.root / "utf8" / std::to_string(index / 200) / (std::to_string(index) + ".txt");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << zerrin::WideToUtf8(text);
      }
    }
    l.utf8 = l.root / "utf8";
    l.cache = zerrin::FromPath(l.root / "control" / "SearchCache");
    // The cache takes a chapter only once its modification time is two seconds old.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    return l;
  }();
  return lib;
}

int SearchOnce(bool cached) {
  const zerrin::SearchQuery query(kWord, zerrin::SearchKind::Word);
  zerrin::SearchOptions options;
  if (cached) options.cacheFolder = TheLibrary().cache;
  auto run = zerrin::SearchFolder(TheLibrary().library, query, options, /*write=*/false);
  return run ? run->search.results.words.size() : -1;
}

// What the result files would hold.
std::u16string ResultText(bool cached) {
  const zerrin::SearchQuery query(kWord, zerrin::SearchKind::Word);
  zerrin::SearchOptions options;
  if (cached) options.cacheFolder = TheLibrary().cache;
  auto run = zerrin::SearchFolder(TheLibrary().library, query, options, /*write=*/false);
  std::u16string text;
  if (run)
    for (const zerrin::ResultFile& f : run->files) text += f.name + u"\n" + f.text;
  return text;
}

void DeleteCache() {
  std::error_code ec;
  fs::remove_all(zerrin::ToPath(TheLibrary().cache), ec);
}

void Counters(benchmark::State& state, int found) {
  state.counters["results"] = found;
  state.counters["MB_text"] = TheLibrary().chapterUnits * 2 / 1e6;
  state.counters["chapters"] = static_cast<double>(TheLibrary().chapters);
}

void BM_SearchCold(benchmark::State& state) {
  TheLibrary();
  int found = 0;
  for (auto _ : state) found = SearchOnce(false);
  Counters(state, found);
}
BENCHMARK(BM_SearchCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchCacheBuild(benchmark::State& state) {
  TheLibrary();
  int found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DeleteCache();
    state.ResumeTiming();
    found = SearchOnce(true);
  }
  Counters(state, found);
}
BENCHMARK(BM_SearchCacheBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchWarm(benchmark::State& state) {
  TheLibrary();
  SearchOnce(true);
  int found = 0;
  for (auto _ : state) found = SearchOnce(true);
  Counters(state, found);
}
BENCHMARK(BM_SearchWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

bool Ripgrep() { return zerrin::bench::RunProgram({"rg", "-c", "-F", "孔明", TheLibrary().utf8.string()}); }

void BM_Ripgrep(benchmark::State& state) {
  if (!TheLibrary().ripgrep) return state.SkipWithError("rg is not installed");
  for (auto _ : state) benchmark::DoNotOptimize(Ripgrep());
}
BENCHMARK(BM_Ripgrep)->Unit(benchmark::kMillisecond)->UseRealTime();

// Processor seconds of the whole process (every thread) for one call.
double ProcessorSeconds(auto&& call) {
  timespec a{}, b{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
  call();
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
  return (b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) / 1e9;
}

double Seconds(auto&& call, int runs) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    call();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Where the cold search's time goes: each stage of reading a chapter over every chapter file,
// on one thread.
void PrintStages() {
  // Processor time of this thread: the machine may be busy with other work.
  struct Clock {
    using time_point = std::chrono::duration<double>;
    static time_point now() {
      timespec t{};
      ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
      return time_point(t.tv_sec + t.tv_nsec / 1e9);
    }
  };
  double read = 0, unscramble = 0, units = 0;
  auto add = [](double& total, Clock::time_point& from) {
    const auto now = Clock::now();
    total += (now - from).count();
    from = now;
  };
  for (const std::u16string& chapter : zerrin::ListSearchChapters(TheLibrary().library)) {
    auto at = Clock::now();
    const std::optional<std::string> bytes = zerrin::ReadFileBytes(chapter);
    add(read, at);
    if (!bytes) continue;
    std::u16string xml;
    zerrin::UnscrambleFileBytes(*bytes, xml);
    add(unscramble, at);
    zerrin::CXmlCursor cursor;
    cursor.SetDocument(xml);
    benchmark::DoNotOptimize(zerrin::ConvertToUnits(std::move(cursor)));
    add(units, at);
  }
  std::printf("reading a chapter, processor time of one thread over all files: read %.3f s, unscramble %.3f s, "
              "parse and units %.3f s\n", read, unscramble, units);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Library& lib = TheLibrary();
  PrintStages();
  const double cold = Seconds([] { return SearchOnce(false); }, 3);
  const double build = Seconds([] { DeleteCache(); return SearchOnce(true); }, 3);
  const double warm = Seconds([] { return SearchOnce(true); }, 5);
  const int found = SearchOnce(false);
  if (ResultText(true) != ResultText(false)) std::printf("MISMATCH: the cached search's result files differ\n");
  std::printf("library: %zu chapter files, %.1f MB of text (UTF-16); search for 孔明, %d results\n", lib.chapters,
              lib.chapterUnits * 2 / 1e6, found);
  std::printf("no cache: %.3f s (best of 3)\n", cold);
  std::printf("cache build (first search, empty cache): %.3f s (best of 3)\n", build);
  std::printf("warm (cache built): %.3f s (best of 5)\n", warm);
  std::printf("processor time of all threads: cold %.3f s, warm %.3f s\n", ProcessorSeconds([] { SearchOnce(false); }),
              ProcessorSeconds([] { SearchOnce(true); }));
  if (lib.ripgrep) {
    const double rg = Seconds([] { return Ripgrep(); }, 5);
    std::printf("ripgrep over the same texts as UTF-8: %.3f s (best of 5)\n", rg);
    // The product's first search always builds the cache: that, not the search without a
    // cache, is the first search a user waits for.
    std::printf("first search (cache build) / ripgrep = %.1f (target at most 3: %s); warm / ripgrep = %.2f (target at "
                "most 1: %s); no cache / ripgrep = %.1f\n",
                build / rg, build / rg <= 3.0 ? "met" : "missed", warm / rg, warm / rg <= 1.0 ? "met" : "missed",
                cold / rg);
  } else {
    std::printf("ripgrep: not installed (bench/search/setup.sh installs it), no comparison\n");
  }
  std::error_code ec;
  fs::remove_all(lib.root, ec);
  return 0;
}
