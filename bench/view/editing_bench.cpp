// Typing in a chapter, measured as the window makes it (target: a median under 5 ms): one
// character typed in the middle of a 20,000-character chapter is inserted, its paragraph
// re-wrapped, the tree placed and the whole 1000 x 1050 page painted through the Qt canvas.
//  - BM_TypeInTheMiddle: characters typed in a row (one undo step for the run);
//  - BM_TypeAfterMovingTheCaret: the caret steps before each character, so every keystroke
//    also records the chapter for undo.
// The chapter is the first 20,000 characters of 三国演义 from its first chapter on
// (../shared/corpus). Times are medians of the repetitions.

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <string>

#include "document/chunk_ops.h"
#include "platform/qt_canvas.h"
#include "support/bench_page.h"
#include "view/core/editing/editing_module.h"
#include "view/core/page/page_controller.h"
#include "view/core/reader/page_reader.h"

namespace {

using namespace zerrin;
constexpr int kWidth = bench::kPageWidth, kHeight = bench::kPageHeight;

class NoClipboard final : public Clipboard {
 public:
  std::u16string Text() const override { return {}; }
  void SetText(std::u16string_view) override {}
  void SetHtml(std::u16string_view, std::u16string_view) override {}
};

// The reader with the editing module on the page.
struct Scene {
  Scene() {
    auto module = std::make_unique<EditingModule>(stage.page, clipboard);
    EditingModule* editing = module.get();
    reader = InstallReader(stage.page, SystemLibraryPlaces(stage.folder.programFolder(), u"/root", u""),
                           PageSubsystems{.editing = editing});
    stage.page.AddModule(std::move(module));
    stage.BuildScreens(/*withBars=*/true);
  }
  // Opens the chapter and puts the caret in the paragraph holding its 10,000th character, on screen.
  bool OpenChapter() {
    const std::u16string path = stage.WriteChapter();
    if (path.empty() || !reader.navigation->OpenChapterPath(path)) return false;
    PageController& page = stage.page;
    Chapter& chapter = page.chapter();
    int count = 0;
    for (chunk* p = chapter.root->first; p; p = NextChild(*p)) {
      for (chunk* line = FindFirstBlock(p); line; line = NextChild(*line)) {
        for (charItem* c = line->firstChar; c; c = c->next) {
          if (++count < 10000) continue;
          chapter.currentBlock = line;
          chapter.currentChar = c;
          // The caret's line at the middle of the page.
          page.chapterScreen().ScrollTo(line->y - page.chapterScreen().root()->y - kHeight / 2, page.TreeTop(),
                                        page.geometry());
          return true;
        }
      }
    }
    return false;
  }
  void Paint() {
    QtCanvas canvas(image);
    stage.page.Paint(canvas);
  }

  // The editing module, held by the page, keeps the clipboard: it outlives the page.
  NoClipboard clipboard;
  bench::BenchPage stage{"editing"};
  Reader reader;
  QImage image{kWidth, kHeight, QImage::Format_RGB32};
};

// Runs `measure` on a scene with the chapter open; without the chapter the row is skipped.
template <class Measure>
void OnChapter(benchmark::State& state, Measure measure) {
  Scene scene;
  if (!scene.OpenChapter()) {
    state.SkipWithError("no chapter (../shared/corpus/sanguo.txt)");
    return;
  }
  measure(scene);
}

void BM_TypeInTheMiddle(benchmark::State& state) {
  OnChapter(state, [&](Scene& scene) {
    for (auto _ : state) {
      scene.stage.page.Text(u"字");
      scene.Paint();
    }
  });
}

void BM_TypeAfterMovingTheCaret(benchmark::State& state) {
  OnChapter(state, [&](Scene& scene) {
    for (auto _ : state) {
      scene.stage.page.Key(KeyInput{PageKey::Left});
      scene.stage.page.Text(u"字");
      scene.Paint();
    }
  });
}

// The parts: the edit alone (insert, re-wrap, place), and a frame painted without an edit.
void BM_TypeWithoutPainting(benchmark::State& state) {
  OnChapter(state, [&](Scene& scene) {
    for (auto _ : state) scene.stage.page.Text(u"字");
  });
}

void BM_PaintOnly(benchmark::State& state) {
  OnChapter(state, [&](Scene& scene) {
    for (auto _ : state) scene.Paint();
  });
}

BENCHMARK(BM_TypeWithoutPainting)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypeInTheMiddle)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypeAfterMovingTheCaret)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  const bench::DrawingApplication app("editing_bench");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
