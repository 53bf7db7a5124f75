// The library search over a generated library: the corpus novel 三国 (GB18030) imported 25
// times with the library's importer (about 30 MB of chapter text as UTF-16, some 3,000 chapter
// files), searched for 孔明 as the search dialog does (reading, matching, composing the result
// files; nothing is written). "Cold" means without any derived cache: every chapter file is read
// and unscrambled (the operating system's file cache is warm after the first run).
//
// When `rg` is on the PATH, the same chapter texts are also written as UTF-8 files and ripgrep
// counts the word in them in the same run; the ratio is printed. Nothing is installed here.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "library/txt_import.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "search/chapter_units.h"
#include "search/library_search.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 25;
const std::u16string kWord = u"孔明";

struct Library {
  fs::path root;
  std::u16string library;
  fs::path utf8;  // the chapter texts as UTF-8 files, for ripgrep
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
      std::u16string text;
      for (const std::u16string& u : units->units) text += u;
      l.chapterUnits += text.size();
      if (l.ripgrep) {
        const int index = n++;
        const fs::path file = l.root / "utf8" / std::to_string(index / 200) / (std::to_string(index) + ".txt");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << zerrin::WideToUtf8(text);
      }
    }
    l.utf8 = l.root / "utf8";
    return l;
  }();
  return lib;
}

int SearchOnce() {
  const zerrin::SearchQuery query(kWord, zerrin::SearchKind::Word);
  auto run = zerrin::SearchFolder(TheLibrary().library, query, {}, /*write=*/false);
  return run ? run->search.results.words.size() : -1;
}

void BM_SearchCold(benchmark::State& state) {
  TheLibrary();
  int found = 0;
  for (auto _ : state) found = SearchOnce();
  state.counters["results"] = found;
  state.counters["MB_text"] = TheLibrary().chapterUnits * 2 / 1e6;
  state.counters["chapters"] = static_cast<double>(TheLibrary().chapters);
}
BENCHMARK(BM_SearchCold)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string RipgrepCommand() { return "rg -c -F '孔明' '" + TheLibrary().utf8.string() + "' >/dev/null"; }

void BM_Ripgrep(benchmark::State& state) {
  if (!TheLibrary().ripgrep) return state.SkipWithError("rg is not installed");
  for (auto _ : state) benchmark::DoNotOptimize(std::system(RipgrepCommand().c_str()));
}
BENCHMARK(BM_Ripgrep)->Unit(benchmark::kMillisecond)->UseRealTime();

double Seconds(auto&& call, int runs) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    call();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Library& lib = TheLibrary();
  const double search = Seconds(SearchOnce, 3);
  std::printf("library: %zu chapter files, %.1f MB of text (UTF-16); search for 孔明: %.3f s (best of 3), %d results; "
              "target under 1 s: %s\n",
              lib.chapters, lib.chapterUnits * 2 / 1e6, search, SearchOnce(), search < 1.0 ? "met" : "missed");
  if (lib.ripgrep) {
    const double rg = Seconds([] { return std::system(RipgrepCommand().c_str()); }, 3);
    std::printf("ripgrep over the same texts as UTF-8: %.3f s; search / ripgrep = %.1f\n", rg, search / rg);
  } else {
    std::printf("ripgrep: not installed, no comparison\n");
  }
  std::error_code ec;
  fs::remove_all(lib.root, ec);
  return 0;
}
