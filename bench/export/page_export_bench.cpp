// The animation export of a whole page, as the export command runs it: a 1000 x 1050 chapter
// page with an animated pendant drawn as 6 frames, each written as a bitmap, the bitmaps joined
// into a looping GIF and deleted. In the same run, ImageMagick's convert makes a GIF of the same
// 6 bitmaps (which it gets for free: they are drawn and written once, beforehand). For a break-
// down, drawing the 6 frames alone is timed too. After the runs the program prints the time and
// file-size ratios (ours / ImageMagick's).
// Pictures are the build's program folder's own; the chapter is the first 20,000 characters of
// 三国演义 from its first chapter on (../shared/corpus).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "export/bmp_file.h"
#include "export/picture_files.h"
#include "platform/desktop_shell.h"
#include "platform/file_system.h"
#include "platform/qt_image_tools.h"
#include "support/bench_page.h"
#include "support/measured_runs.h"
#include "view/core/page/page_commands.h"
#include "view/core/layers/page_layers_module.h"
#include "view/core/export/picture_export_module.h"

namespace {

using namespace zerrin;
namespace fs = std::filesystem;

using bench::Figures;
using bench::Measure;
using bench::MeasureConvert;
constexpr int kWidth = bench::kPageWidth, kHeight = bench::kPageHeight;

// Nothing is shown: the benchmark only writes files.
class NoDesktop final : public DesktopShell {
 public:
  Status OpenFile(std::u16string_view) override { return Ok(); }
  Status OpenAddress(std::u16string_view) override { return Ok(); }
  Status RevealFile(std::u16string_view) override { return Ok(); }
  std::u16string DesktopFolder() const override { return u"/tmp/"; }
  std::vector<std::u16string> MountedVolumes() const override { return {u"/"}; }
};

// The chapter on the page with pendant 1005 hung on it, and the picture export.
struct Scene {
  Scene() {
    stage.BuildScreens(/*withBars=*/false);
    const std::u16string chapter = stage.WriteChapter();
    ok = !chapter.empty() && stage.page.OpenChapter(chapter);
    auto layers = std::make_unique<PageLayersModule>(
        stage.page, LayerServices{.pictures = stage.pictures, .random = [](int) { return 4; }});
    layers->SetLayerOrigin(Point{700, 300});
    layers->Command(command::kAddPendant);
    stage.page.AddModule(std::move(layers));
    auto module = std::make_unique<PictureExportModule>(stage.page, images, desktop);
    exporter = module.get();
    stage.page.AddModule(std::move(module));
  }

  // The export's services outlive the page that holds the export.
  QtImageTools images;
  NoDesktop desktop;
  bench::BenchPage stage{"export"};
  PictureExportModule* exporter = nullptr;
  bool ok = false;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

Figures ours, magick, drawing;

// The runs need the chapter on the page; without it the row is skipped.
bool SceneReady(benchmark::State& state) {
  if (TheScene().ok) return true;
  state.SkipWithError("the chapter could not be put on the page (corpus or program folder missing?)");
  return false;
}

void BM_AnimationExport(benchmark::State& state) {
  if (!SceneReady(state)) return;
  Scene& scene = TheScene();
  const fs::path gif = scene.stage.folder.path() / "图像" / "0.gif";
  Measure(state, ours, [&] {
    fs::remove(gif);
    if (!scene.exporter->StartExport(3)) return false;
    while (!scene.exporter->idle()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    scene.stage.page.PictureWorkerEvent().Wait();
    if (!fs::exists(gif)) return false;
    ours.fileBytes = fs::file_size(gif);
    return true;
  });
}
BENCHMARK(BM_AnimationExport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_DrawSixFrames(benchmark::State& state) {
  if (!SceneReady(state)) return;
  Scene& scene = TheScene();
  Measure(state, drawing, [&] {
    for (int e = 0; e < kAnimationFrames; ++e) {
      std::unique_ptr<PictureSurface> surface = scene.images.MakeSurface(kWidth, kHeight);
      scene.stage.page.PaintPicture(surface->canvas(), e);
      benchmark::DoNotOptimize(surface->Pixels());
    }
    return true;
  });
}
BENCHMARK(BM_DrawSixFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_ImageMagickConvert(benchmark::State& state) {
  if (!SceneReady(state)) return;
  Scene& scene = TheScene();
  const fs::path frames = scene.stage.folder.path() / "magick";
  fs::create_directories(frames);
  // The same six frames as the export draws, written once.
  for (int e = 0; e < kAnimationFrames; ++e) {
    std::unique_ptr<PictureSurface> surface = scene.images.MakeSurface(kWidth, kHeight);
    scene.stage.page.PaintPicture(surface->canvas(), e);
    char name[16];
    std::snprintf(name, sizeof name, "f%d.bmp", e);
    SaveBitmapFile(surface->Pixels(), FromPath(frames / name));
  }
  MeasureConvert(state, magick, frames / "f", frames / "magick.gif");
}
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace

int main(int argc, char** argv) {
  const bench::DrawingApplication app("page_export_bench");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (ours.secondsPerRun > 0 && magick.secondsPerRun > 0) {
    std::printf("\nanimation export of a %d x %d page, %d frames (draw + bitmaps + GIF): %.1f ms\n", kWidth, kHeight,
                kAnimationFrames, ours.secondsPerRun * 1000);
    if (drawing.secondsPerRun > 0)
      std::printf("  of which drawing the frames: %.1f ms\n", drawing.secondsPerRun * 1000);
    std::printf("ImageMagick convert of the same 6 bitmaps: %.1f ms\n", magick.secondsPerRun * 1000);
    std::printf("time ratio ours / ImageMagick: %.3f\n", ours.secondsPerRun / magick.secondsPerRun);
    std::printf("size ratio ours / ImageMagick: %.3f (%ju / %ju bytes)\n",
                static_cast<double>(ours.fileBytes) / static_cast<double>(magick.fileBytes), ours.fileBytes,
                magick.fileBytes);
  }
  return 0;
}
