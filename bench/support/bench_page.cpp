/*
 * Sets up what the drawing benchmarks share: a Qt GUI application, a temporary program folder and
 * a page controller over it. BenchPage's members are built in declaration order, so the folder
 * exists before the page takes its program folder.
 */
#include "support/bench_page.h"

#include <unistd.h>

#include "document/imported_chapter.h"
#include "platform/faces.h"
#include "support/bench_corpus.h"
#include "platform/wide_string.h"

namespace zerrin::bench {

namespace fs = std::filesystem;

// This runs as the first member's constructor, so the variable is set before app_ is built.
DrawingApplication::OffscreenUnlessChosen::OffscreenUnlessChosen() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// argv_ points into name_, which is declared earlier and so already holds the name.
DrawingApplication::DrawingApplication(const char* name)
    : name_(name), argv_{name_.data(), nullptr}, app_(argc_, argv_) {
  InstallFaceSubstitutes();
}

TempProgramFolder::TempProgramFolder(std::string_view bench)
    : path_(fs::temp_directory_path() / ("zerrin_" + std::string(bench) + "_bench_" + std::to_string(::getpid()))) {
  fs::create_directories(path_ / "藏书库");
  // The link lends the build's pictures; remove_all in the destructor deletes the link itself, not
  // the pictures it points to.
  fs::create_symlink(fs::path(ZERRIN_PROGRAM_DIR) / "control", path_ / "control");
  programFolder_ = Utf8ToWide(path_.string()) + u"/";
}

TempProgramFolder::~TempProgramFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void BuildScreensOnDefaultBackground(PageController& page) {
  ScreenSetup setup;
  setup.backgroundIndex = page.ListDefaultBackgrounds() > 0 ? 0 : -1;
  page.BuildScreens(setup);
}

BenchPage::BenchPage(std::string_view bench)
    : folder(bench), page(window, PageServices{folder.programFolder(), pictures, colours}) {}

void BenchPage::BuildScreens(bool withBars) {
  page.Resize(kPageWidth, kPageHeight);
  if (withBars) page.BuildButtonBars();
  BuildScreensOnDefaultBackground(page);
}

std::u16string BenchPage::WriteChapter() const {
  const std::u16string text = ChapterText();
  const std::u16string path = folder.programFolder() + u"藏书库/0001_第一回.xml";
  // An empty path means the corpus text was empty or the write failed; callers then skip the row.
  return !text.empty() && WriteImportedChapter(path, text) ? path : std::u16string();
}

}  // namespace zerrin::bench
