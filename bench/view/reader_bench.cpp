// The reader's frames, measured as the window makes them (target: under 16 ms each):
//  - wheel-scrolling a 20,000-character chapter: one notch re-places the tree and the whole
//    1000 x 1050 page is painted (background picture, bars, text) through the Qt canvas;
//  - the library page of a folder of 1,000 entries: one notch and a painted frame;
//  - building the library page of a folder of 10,000 entries (listing, tree, placement), which
//    happens on the interface thread when the reader enters such a folder.
// Pictures are the build's program folder's own; the chapter is the first 20,000 characters of
// 三国演义 from its first chapter on (../shared/corpus). Times are medians of the repetitions.

#include <benchmark/benchmark.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/qt_canvas.h"
#include "support/bench_page.h"
#include "view/core/page/page_controller.h"
#include "view/core/reader/page_reader.h"

namespace {

using namespace zerrin;
namespace fs = std::filesystem;

constexpr int kWidth = bench::kPageWidth, kHeight = bench::kPageHeight;

// The reader on the page.
struct Scene {
  Scene() {
    reader = InstallReader(stage.page, SystemLibraryPlaces(stage.folder.programFolder(), u"/root", u""));
    stage.BuildScreens(/*withBars=*/true);
  }
  // One notch down (back up at the end of the tree) and the frame painted.
  void Frame(int& direction, QImage& image) {
    if (!stage.page.Wheel(Point{500, 500}, -direction * kWheelNotch)) {
      direction = -direction;
      stage.page.Wheel(Point{500, 500}, -direction * kWheelNotch);
    }
    QtCanvas canvas(image);
    stage.page.Paint(canvas);
  }

  bench::BenchPage stage{"reader"};
  Reader reader;
};

void BM_WheelFrameOfAChapter(benchmark::State& state) {
  Scene scene;
  const std::u16string path = scene.stage.WriteChapter();
  if (path.empty() || !scene.reader.navigation->OpenChapterPath(path)) {
    state.SkipWithError("no chapter (../shared/corpus/sanguo.txt)");
    return;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  int direction = 1;
  for (auto _ : state) scene.Frame(direction, image);
  state.counters["tree_height"] = scene.stage.page.chapter().root->height;
}

// A library folder of `entries` names: half sub-folders, half ".txt" texts.
void FillFolder(const fs::path& folder, int entries) {
  for (int i = 0; i < entries; ++i) {
    const std::string name = "第" + std::to_string(i) + "部 书目";
    if (i % 2) {
      fs::create_directories(folder / name);
    } else {
      std::ofstream(folder / (name + ".txt")) << "x";
    }
  }
}

void BM_WheelFrameOfALibraryPage1000(benchmark::State& state) {
  Scene scene;
  FillFolder(scene.stage.folder.path() / "藏书库", 1000);
  scene.reader.navigation->ShowLibraryRoot();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  int direction = 1;
  for (auto _ : state) scene.Frame(direction, image);
}

void BM_BuildLibraryPage10000(benchmark::State& state) {
  Scene scene;
  FillFolder(scene.stage.folder.path() / "藏书库", 10000);
  for (auto _ : state) scene.reader.navigation->ShowLibraryRoot();
  state.counters["rows"] = 10001;
}

BENCHMARK(BM_WheelFrameOfAChapter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WheelFrameOfALibraryPage1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildLibraryPage10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  const bench::DrawingApplication app("reader_bench");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
