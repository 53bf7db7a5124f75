#pragma once
// The page the drawing benchmarks measure: a page controller without a window over a program
// folder in the temporary folder whose pictures are the build's, 1000 x 1050 as the window on a
// 1080-pixel screen.

#include <QGuiApplication>

#include <filesystem>
#include <string>
#include <string_view>

#include "codecolour/colour_settings.h"
#include "platform/qt_canvas.h"
#include "view/core/page/page_controller.h"
#include "view/core/page/page_window.h"

namespace zerrin::bench {

constexpr int kPageWidth = 1000, kPageHeight = 1050;

// The GUI application that drawing text and pictures needs, offscreen unless QT_QPA_PLATFORM
// names a platform, with the faces' substitutes installed. `name` stands for the program's
// arguments, which stay the benchmark library's.
class DrawingApplication {
 public:
  explicit DrawingApplication(const char* name);

 private:
  // Set before the application starts: it picks its platform once.
  struct OffscreenUnlessChosen {
    OffscreenUnlessChosen();
  } platform_;
  std::string name_;
  char* argv_[2];
  int argc_ = 1;
  QGuiApplication app_;
};

// A program folder in the temporary folder, named after the benchmark and the process, with an
// empty library (藏书库) and the build's pictures (its control folder linked); removed with all
// it holds at the end.
class TempProgramFolder {
 public:
  explicit TempProgramFolder(std::string_view bench);
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the page's services take it, ending with "/".
  const std::u16string& programFolder() const { return programFolder_; }

 private:
  std::filesystem::path path_;
  std::u16string programFolder_;
};

// Builds the page's screens on the first of the default backgrounds, as the window's first
// update does.
void BuildScreensOnDefaultBackground(PageController& page);

// A page controller over a TempProgramFolder; the folder outlives the page.
struct BenchPage {
  explicit BenchPage(std::string_view bench);
  // Sizes the page to kPageWidth x kPageHeight and builds its screens, with the bars when
  // `withBars` (the reader's page) or without (a page only drawn into pictures).
  void BuildScreens(bool withBars);
  // Writes the benchmarks' chapter (ChapterText) into the library as its first chapter file and
  // returns the file; empty when the corpus is missing or the file could not be written.
  std::u16string WriteChapter() const;

  TempProgramFolder folder;
  NoPageWindow window;
  QtPictureSource pictures;
  ColourSettings colours;
  PageController page;
};

}  // namespace zerrin::bench
