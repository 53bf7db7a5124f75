// The settings window's changes as they reach the page (target: each under 200 ms, with the
// page painted): a new text size re-flows a 20,000-character chapter and paints the
// 1000 x 1050 page; a new background picture is loaded from the build's default set and the
// page painted on it; a new face re-draws the page in it. Each iteration alternates between two
// values, so every one is a real change. The chapter is the first 20,000 characters of 三国演义
// (../shared/corpus). Times are medians of the repetitions.

#include <benchmark/benchmark.h>

#include <QImage>

#include "app/page_settings_target.h"
#include "platform/qt_canvas.h"
#include "support/bench_page.h"
#include "view/core/page/page_controller.h"
#include "view/core/reader/page_reader.h"

namespace {

using namespace zerrin;

struct Scene {
  Scene() {
    reader = InstallReader(stage.page, SystemLibraryPlaces(stage.folder.programFolder(), u"/root", u""));
    stage.BuildScreens(/*withBars=*/true);
  }
  bool OpenChapter() {
    const std::u16string path = stage.WriteChapter();
    return !path.empty() && reader.navigation->OpenChapterPath(path).ok();
  }
  void Paint() {
    QtCanvas canvas(image);
    stage.page.Paint(canvas);
  }

  bench::BenchPage stage{"settings"};
  Reader reader;
  PageSettingsTarget target{stage.page, stage.folder.programFolder() + u"control/preSet.ini"};
  QImage image{bench::kPageWidth, bench::kPageHeight, QImage::Format_RGB32};
};

void BM_TextSizeChange(benchmark::State& state) {
  Scene scene;
  if (!scene.OpenChapter()) {
    state.SkipWithError("no chapter (../shared/corpus/sanguo.txt)");
    return;
  }
  int size = 30;
  for (auto _ : state) {
    size = size == 30 ? 34 : 30;
    scene.target.SetTextSizes(size, 22);
    scene.Paint();
  }
}
BENCHMARK(BM_TextSizeChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BackgroundChange(benchmark::State& state) {
  Scene scene;
  if (!scene.OpenChapter() || scene.target.Backgrounds().size() < 2) {
    state.SkipWithError("no chapter or fewer than two default backgrounds");
    return;
  }
  int index = 0;
  for (auto _ : state) {
    index = 1 - index;
    scene.target.SetBackground(index);
    scene.Paint();
  }
}
BENCHMARK(BM_BackgroundChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FaceChange(benchmark::State& state) {
  Scene scene;
  if (!scene.OpenChapter()) {
    state.SkipWithError("no chapter (../shared/corpus/sanguo.txt)");
    return;
  }
  bool kai = false;
  for (auto _ : state) {
    kai = !kai;
    scene.target.SetFaces(kai ? u"楷体" : u"", u"");
    scene.Paint();
  }
}
BENCHMARK(BM_FaceChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  zerrin::bench::DrawingApplication app("settings_apply_bench");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
