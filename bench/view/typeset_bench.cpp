// Laying out a 20,000-character chapter (三国演义 from its first chapter, ../shared/corpus) with
// the page's typography on and off: the chapter tree a file gives (one block per paragraph) is
// re-flowed into lines and placed, both passes. The two sides run the same work on the same
// text, interleaved, and the ratio on / off of the processor time the layout took (the thread's,
// so a busy machine does not count) is printed after the rows, for the means, the fastest and
// the median runs (target: at most 1.5).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "document/chunk_ops.h"
#include "support/bench_corpus.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/reflow.h"

namespace {

using namespace zerrin;

std::vector<std::u16string> Paragraphs() {
  std::vector<std::u16string> out;
  const std::u16string text = bench::ChapterText();
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(u'\n', pos);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(pos, end - pos);
    pos = end + 1;
    std::erase_if(line, [](char16_t ch) { return ch == u'\r'; });
    const std::size_t first = line.find_first_not_of(u" \t\u3000");
    if (first != std::u16string::npos) out.push_back(line.substr(first));
  }
  return out;
}

ChunkPtr BuildChapter(const std::vector<std::u16string>& paragraphs, const PageGeometry& layout) {
  ChunkPtr root = CreateRoot(layout);
  root->x = static_cast<std::int16_t>(layout.ChapterX());
  chunk* previous = nullptr;
  for (const std::u16string& text : paragraphs) {
    NodeSpec p;
    p.type = kContainer;
    p.level = 2;
    p.size = root->size;
    p.prev = previous;
    p.parent = root.get();
    chunk* paragraph = CreateNode(p);
    NodeSpec b;
    b.type = kCharBlock;
    b.level = 3;
    b.size = root->size;
    b.parent = paragraph;
    FillBlock(*CreateNode(b), text, true);
    previous = paragraph;
  }
  return root;
}

double seconds[2] = {0, 0};        // per run: typography off, on
std::vector<double> runs[2];       // every run of each side

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void LayOut(benchmark::State& state, bool typography) {
  static const std::vector<std::u16string> paragraphs = Paragraphs();
  if (paragraphs.empty()) {
    state.SkipWithError("../shared/corpus/sanguo.txt is missing");
    return;
  }
  PageGeometry layout;
  layout.typography = typography;
  double total = 0;
  std::size_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ChunkPtr root = BuildChapter(paragraphs, layout);
    state.ResumeTiming();
    // The thread's processor time: the machine may be shared, and waiting is not layout.
    const double start = ThreadSeconds();
    RelayoutChapter(*root, layout);
    const double took = ThreadSeconds() - start;
    total += took;
    runs[typography ? 1 : 0].push_back(took);
    lines = 0;
    for (const chunk* p = root->first; p; p = p->next) {
      for (const chunk* b = p->first; b; b = b->next) ++lines;
    }
    benchmark::DoNotOptimize(root->height);
  }
  seconds[typography ? 1 : 0] = total / static_cast<double>(state.iterations());
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_LayoutTypographyOff(benchmark::State& state) { LayOut(state, false); }
void BM_LayoutTypographyOn(benchmark::State& state) { LayOut(state, true); }
// Interleaved: off, on, off, on.
BENCHMARK(BM_LayoutTypographyOff)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_LayoutTypographyOn)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_LayoutTypographyOff)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_LayoutTypographyOn)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (seconds[0] > 0 && seconds[1] > 0) {
    std::printf("layout of 20,000 characters, mean of the last rows: typography off %.3f ms, on %.3f ms, on / off = %.2f\n",
                seconds[0] * 1e3, seconds[1] * 1e3, seconds[1] / seconds[0]);
    for (std::vector<double>& side : runs) std::sort(side.begin(), side.end());
    const double median[2] = {runs[0][runs[0].size() / 2], runs[1][runs[1].size() / 2]};
    std::printf("fastest run: typography off %.3f ms, on %.3f ms, on / off = %.2f (target <= 1.5)\n", runs[0][0] * 1e3,
                runs[1][0] * 1e3, runs[1][0] / runs[0][0]);
    std::printf("median run: typography off %.3f ms, on %.3f ms, on / off = %.2f\n", median[0] * 1e3, median[1] * 1e3,
                median[1] / median[0]);
  }
  return 0;
}
