// Typing in a chapter, measured as the window makes it (target: a median under 5 ms): one
// character typed in the middle of a 20,000-character chapter is inserted, its paragraph
// re-wrapped, the tree placed and the whole 1000 x 1050 page painted through the Qt canvas.
//  - BM_TypeInTheMiddle: characters typed in a row (one undo step for the run);
//  - BM_TypeAfterMovingTheCaret: the caret steps before each character, so every keystroke
//    also records the chapter for undo.
// The chapter is the first 20,000 characters of 三国演义 from its first chapter on
// (../shared/corpus). Times are medians of the repetitions.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/chunk_ops.h"
#include "document/imported_chapter.h"
#include "platform/code_page.h"
#include "platform/faces.h"
#include "platform/file_system.h"
#include "platform/qt_canvas.h"
#include "platform/wide_string.h"
#include "view/core/editing_module.h"
#include "view/core/page_controller.h"
#include "view/core/page_reader.h"

namespace {

using namespace zerrin;
namespace fs = std::filesystem;

constexpr int kWidth = 1000, kHeight = 1050;

class NoClipboard final : public Clipboard {
 public:
  std::u16string Text() const override { return {}; }
  void SetText(std::u16string_view) override {}
  void SetHtml(std::u16string_view, std::u16string_view) override {}
};

struct Scene {
  Scene() : folder(fs::temp_directory_path() / ("zerrin_editing_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(folder / "藏书库");
    fs::create_symlink(fs::path(ZERRIN_PROGRAM_DIR) / "control", folder / "control");
    programFolder = Utf8ToWide(folder.string()) + u"/";
    page = std::make_unique<PageController>(window, PageServices{programFolder, pictures, colours});
    auto module = std::make_unique<EditingModule>(*page, clipboard);
    EditingModule* editing = module.get();
    reader = InstallReader(*page, SystemLibraryPlaces(programFolder, u"/root", u""), PageSubsystems{.editing = editing});
    page->AddModule(std::move(module));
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
  // Opens the chapter and puts the caret in the paragraph holding its 10,000th character, on screen.
  bool OpenChapter() {
    const auto bytes = ReadFileBytes(Utf8ToWide(ZERRIN_CORPUS_DIR "/sanguo.txt"));
    if (!bytes) return false;
    const std::u16string text = DecodeText(*bytes, CodePage::Ansi);
    const std::size_t start = text.find(u"第一回");
    if (start == std::u16string::npos) return false;
    const std::u16string path = programFolder + u"藏书库/0001_第一回.xml";
    if (!WriteImportedChapter(path, text.substr(start, 20000)) || !reader.navigation->OpenChapterPath(path)) return false;
    Chapter& chapter = page->chapter();
    int count = 0;
    for (chunk* p = chapter.root->first; p; p = NextChild(*p)) {
      for (chunk* line = FindFirstBlock(p); line; line = NextChild(*line)) {
        for (charItem* c = line->firstChar; c; c = c->next) {
          if (++count < 10000) continue;
          chapter.currentBlock = line;
          chapter.currentChar = c;
          // The caret's line at the middle of the page.
          page->chapterScreen().ScrollTo(line->y - page->chapterScreen().root()->y - kHeight / 2, page->TreeTop(),
                                         page->geometry());
          return true;
        }
      }
    }
    return false;
  }
  void Paint(QImage& image) {
    QtCanvas canvas(image);
    page->Paint(canvas);
  }

  fs::path folder;
  std::u16string programFolder;
  NoPageWindow window;
  QtPictureSource pictures;
  ColourSettings colours;
  NoClipboard clipboard;
  std::unique_ptr<PageController> page;
  Reader reader;
};

void BM_TypeInTheMiddle(benchmark::State& state) {
  Scene scene;
  if (!scene.OpenChapter()) {
    state.SkipWithError("no chapter (../shared/corpus/sanguo.txt)");
    return;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    scene.page->Text(u"字");
    scene.Paint(image);
  }
}

void BM_TypeAfterMovingTheCaret(benchmark::State& state) {
  Scene scene;
  if (!scene.OpenChapter()) {
    state.SkipWithError("no chapter (../shared/corpus/sanguo.txt)");
    return;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    scene.page->Key(KeyInput{PageKey::Left});
    scene.page->Text(u"字");
    scene.Paint(image);
  }
}

// The parts: the edit alone (insert, re-wrap, place), and a frame painted without an edit.
void BM_TypeWithoutPainting(benchmark::State& state) {
  Scene scene;
  if (!scene.OpenChapter()) {
    state.SkipWithError("no chapter (../shared/corpus/sanguo.txt)");
    return;
  }
  for (auto _ : state) scene.page->Text(u"字");
}

void BM_PaintOnly(benchmark::State& state) {
  Scene scene;
  if (!scene.OpenChapter()) {
    state.SkipWithError("no chapter (../shared/corpus/sanguo.txt)");
    return;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) scene.Paint(image);
}

BENCHMARK(BM_TypeWithoutPainting)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypeInTheMiddle)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypeAfterMovingTheCaret)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  InstallFaceSubstitutes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
