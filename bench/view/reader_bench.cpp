// The reader's frames, measured as the window makes them (target: under 16 ms each):
//  - wheel-scrolling a 20,000-character chapter: one notch re-places the tree and the whole
//    1000 x 1050 page is painted (background picture, bars, text) through the Qt canvas;
//  - the library page of a folder of 1,000 entries: one notch and a painted frame;
//  - building the library page of a folder of 10,000 entries (listing, tree, placement), which
//    happens on the interface thread when the reader enters such a folder.
// Pictures are the build's program folder's own; the chapter is the first 20,000 characters of
// 三国演义 from its first chapter on (../shared/corpus). Times are medians of the repetitions.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/imported_chapter.h"
#include "platform/code_page.h"
#include "platform/faces.h"
#include "platform/file_system.h"
#include "platform/qt_canvas.h"
#include "platform/wide_string.h"
#include "view/core/page_controller.h"
#include "view/core/page_reader.h"

namespace {

using namespace zerrin;
namespace fs = std::filesystem;

constexpr int kWidth = 1000, kHeight = 1050;

// A program folder in the temporary folder whose pictures are the build's.
struct Scene {
  Scene() : folder(fs::temp_directory_path() / ("zerrin_reader_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(folder / "藏书库");
    fs::create_symlink(fs::path(ZERRIN_PROGRAM_DIR) / "control", folder / "control");
    programFolder = Utf8ToWide(folder.string()) + u"/";
    page = std::make_unique<PageController>(window, PageServices{programFolder, pictures, colours});
    reader = InstallReader(*page, SystemLibraryPlaces(programFolder, u"/root", u""));
    page->Resize(kWidth, kHeight);
    page->BuildButtonBars();
    ScreenSetup setup;
    setup.backgroundIndex = page->ListDefaultBackgrounds() > 0 ? 0 : -1;
    page->BuildScreens(setup);
  }
  ~Scene() {
    page.reset();
    fs::remove_all(folder);
  }
  // One notch down (back up at the end of the tree) and the frame painted.
  void Frame(int& direction, QImage& image) {
    if (!page->Wheel(Point{500, 500}, -direction * kWheelNotch)) {
      direction = -direction;
      page->Wheel(Point{500, 500}, -direction * kWheelNotch);
    }
    QtCanvas canvas(image);
    page->Paint(canvas);
  }

  fs::path folder;
  std::u16string programFolder;
  NoPageWindow window;
  QtPictureSource pictures;
  ColourSettings colours;
  std::unique_ptr<PageController> page;
  Reader reader;
};

std::u16string ChapterText() {
  const auto bytes = ReadFileBytes(Utf8ToWide(ZERRIN_CORPUS_DIR "/sanguo.txt"));
  if (!bytes) return {};
  const std::u16string text = DecodeText(*bytes, CodePage::Ansi);
  const std::size_t start = text.find(u"第一回");
  return start == std::u16string::npos ? std::u16string() : text.substr(start, 20000);
}

void BM_WheelFrameOfAChapter(benchmark::State& state) {
  Scene scene;
  const std::u16string path = scene.programFolder + u"藏书库/0001_第一回.xml";
  const std::u16string text = ChapterText();
  if (text.empty() || !WriteImportedChapter(path, text) || !scene.reader.navigation->OpenChapterPath(path)) {
    state.SkipWithError("no chapter (../shared/corpus/sanguo.txt)");
    return;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  int direction = 1;
  for (auto _ : state) scene.Frame(direction, image);
  state.counters["tree_height"] = scene.page->chapter().root->height;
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
  FillFolder(scene.folder / "藏书库", 1000);
  scene.reader.navigation->ShowLibraryRoot();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  int direction = 1;
  for (auto _ : state) scene.Frame(direction, image);
}

void BM_BuildLibraryPage10000(benchmark::State& state) {
  Scene scene;
  FillFolder(scene.folder / "藏书库", 10000);
  for (auto _ : state) scene.reader.navigation->ShowLibraryRoot();
  state.counters["rows"] = 10001;
}

BENCHMARK(BM_WheelFrameOfAChapter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WheelFrameOfALibraryPage1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildLibraryPage10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  InstallFaceSubstitutes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
