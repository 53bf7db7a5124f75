// The animation export of a whole page, as the export command runs it: a 1000 x 1050 chapter
// page with an animated pendant drawn as 6 frames, each written as a bitmap, the bitmaps joined
// into a looping GIF and deleted. In the same run, ImageMagick's convert makes a GIF of the same
// 6 bitmaps (which it gets for free: they are drawn and written once, beforehand). For a break-
// down, drawing the 6 frames alone is timed too. After the runs the program prints the time and
// file-size ratios (ours / ImageMagick's).
// Pictures are the build's program folder's own; the chapter is the first 20,000 characters of
// 三国演义 from its first chapter on (../shared/corpus).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "document/imported_chapter.h"
#include "export/bmp_file.h"
#include "export/picture_files.h"
#include "platform/code_page.h"
#include "platform/desktop_shell.h"
#include "platform/faces.h"
#include "platform/file_system.h"
#include "platform/qt_canvas.h"
#include "platform/qt_image_tools.h"
#include "platform/wide_string.h"
#include "view/core/page_commands.h"
#include "view/core/page_controller.h"
#include "view/core/page_layers_module.h"
#include "view/core/picture_export_module.h"

namespace {

using namespace zerrin;
namespace fs = std::filesystem;

constexpr int kWidth = 1000, kHeight = 1050;

// Nothing is shown: the benchmark only writes files.
class NoDesktop final : public DesktopShell {
 public:
  Status OpenFile(std::u16string_view) override { return Ok(); }
  Status OpenAddress(std::u16string_view) override { return Ok(); }
  Status RevealFile(std::u16string_view) override { return Ok(); }
  std::u16string DesktopFolder() const override { return u"/tmp/"; }
  std::vector<std::u16string> MountedVolumes() const override { return {u"/"}; }
};

std::u16string ChapterText() {
  const auto bytes = ReadFileBytes(Utf8ToWide(ZERRIN_CORPUS_DIR "/sanguo.txt"));
  if (!bytes) return {};
  const std::u16string text = DecodeText(*bytes, CodePage::Ansi);
  const std::size_t start = text.find(u"第一回");
  return start == std::u16string::npos ? std::u16string() : text.substr(start, 20000);
}

// A program folder in the temporary folder whose pictures are the build's, with the chapter on
// the page and pendant 1005 hung on it.
struct Scene {
  Scene() : folder(fs::temp_directory_path() / ("zerrin_export_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(folder / "藏书库");
    fs::create_symlink(fs::path(ZERRIN_PROGRAM_DIR) / "control", folder / "control");
    programFolder = Utf8ToWide(folder.string()) + u"/";
    page = std::make_unique<PageController>(window, PageServices{programFolder, pictures, colours});
    page->Resize(kWidth, kHeight);
    ScreenSetup setup;
    setup.backgroundIndex = page->ListDefaultBackgrounds() > 0 ? 0 : -1;
    page->BuildScreens(setup);
    const std::u16string chapter = programFolder + u"藏书库/0001_第一回.xml";
    ok = WriteImportedChapter(chapter, ChapterText()) && page->OpenChapter(chapter);
    auto layers = std::make_unique<PageLayersModule>(
        *page, LayerServices{.pictures = pictures, .random = [](int) { return 4; }});
    layers->SetLayerOrigin(Point{700, 300});
    layers->Command(command::kAddPendant);
    page->AddModule(std::move(layers));
    auto module = std::make_unique<PictureExportModule>(*page, images, desktop);
    exporter = module.get();
    page->AddModule(std::move(module));
  }
  ~Scene() {
    page.reset();
    fs::remove_all(folder);
  }

  fs::path folder;
  std::u16string programFolder;
  NoPageWindow window;
  QtPictureSource pictures;
  QtImageTools images;
  NoDesktop desktop;
  ColourSettings colours;
  std::unique_ptr<PageController> page;
  PictureExportModule* exporter = nullptr;
  bool ok = false;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

struct Figures {
  double secondsPerRun = 0;
  std::uintmax_t fileBytes = 0;
};
Figures ours, magick, drawing;

template <class Run>
void Measure(benchmark::State& state, Figures& figures, Run run) {
  if (!TheScene().ok) {
    state.SkipWithError("the chapter could not be put on the page (corpus or program folder missing?)");
    return;
  }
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

void BM_AnimationExport(benchmark::State& state) {
  Scene& scene = TheScene();
  const fs::path gif = scene.folder / "图像" / "0.gif";
  Measure(state, ours, [&] {
    fs::remove(gif);
    if (!scene.exporter->StartExport(3)) return false;
    while (!scene.exporter->idle()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    scene.page->PictureWorkerEvent().Wait();
    if (!fs::exists(gif)) return false;
    ours.fileBytes = fs::file_size(gif);
    return true;
  });
}
BENCHMARK(BM_AnimationExport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_DrawSixFrames(benchmark::State& state) {
  Scene& scene = TheScene();
  Measure(state, drawing, [&] {
    for (int e = 0; e < kAnimationFrames; ++e) {
      std::unique_ptr<PictureSurface> surface = scene.images.MakeSurface(kWidth, kHeight);
      scene.page->PaintPicture(surface->canvas(), e);
      benchmark::DoNotOptimize(surface->Pixels());
    }
    return true;
  });
}
BENCHMARK(BM_DrawSixFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_ImageMagickConvert(benchmark::State& state) {
  Scene& scene = TheScene();
  const char* convert = fs::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
  const fs::path frames = scene.folder / "magick";
  fs::create_directories(frames);
  // The same six frames as the export draws, written once.
  for (int e = 0; e < kAnimationFrames && scene.ok; ++e) {
    std::unique_ptr<PictureSurface> surface = scene.images.MakeSurface(kWidth, kHeight);
    scene.page->PaintPicture(surface->canvas(), e);
    SaveBitmapFile(surface->Pixels(), FromPath(frames / ("f" + std::to_string(e) + ".bmp")));
  }
  const fs::path out = frames / "magick.gif";
  const std::string command = std::string(convert) + " -delay 50 -loop 0 '" + (frames / "f").string() + "'*.bmp '" +
                              out.string() + "'";
  Measure(state, magick, [&] {
    if (std::system(command.c_str()) != 0) return false;
    magick.fileBytes = fs::file_size(out);
    return true;
  });
}
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  char name[] = "page_export_bench";
  char* qtArgv[] = {name, nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  InstallFaceSubstitutes();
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
