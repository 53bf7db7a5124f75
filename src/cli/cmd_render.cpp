// zerrin render CHAPTER.xml OUT.png [--page N] [--vertical] [--width W] [--height H]
// zerrin render CHAPTER.xml --all DIR [--vertical] [--width W] [--height H]
// zerrin render --screen library [FOLDER] OUT.png [--width W] [--height H]
// zerrin render --screen contents BOOK-FOLDER OUT.png [--width W] [--height H]
// Draws the page as the window shows it, one screen at a time, through the page controller and
// the page renderer: by default the first screen, with --page N the N-th, with --all every
// screen as DIR/0001.png, DIR/0002.png, ... No window is opened (Qt runs offscreen when there
// is no display).
//   --vertical  columns running right to left instead of rows
//   --width W   the page width (lines are W - 150 long); 1000 by default
//   --height H  the page height; 1050 by default (a 1080-pixel screen above a 30-pixel panel)
//   --screen    a drawn list instead of a chapter: the library page of FOLDER (the library by
//               default) or the contents of a book folder, with the page's bars

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/drawing_application.h"
#include "cli/windowless_page.h"
#include "platform/file_system.h"
#include "platform/png_writer.h"
#include "platform/qt_canvas.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "library/library_store.h"
#include "view/core/page/page_controller.h"
#include "view/core/reader/page_reader.h"

namespace zerrin::cli {
namespace {

struct RenderArgs {
  std::string screen;   // "library" or "contents"; empty for a chapter
  std::string chapter;  // or the folder of the screen
  std::string out;      // one picture
  std::string allDir;   // or every screen into this folder
  int page = 1;
  bool vertical = false;
  int width = PageGeometry::kPageWidth;
  int height = 1050;
};

bool ParseNumber(const std::vector<std::string>& args, std::size_t& i, int low, int high, int& value) {
  if (i + 1 >= args.size()) return false;
  value = WideToInt(Utf8ToWide(args[++i]));
  return value >= low && value <= high;
}

bool ParseArgs(const std::vector<std::string>& args, RenderArgs& parsed) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--vertical") {
      parsed.vertical = true;
    } else if (a == "--width") {
      if (!ParseNumber(args, i, 300, 10000, parsed.width)) return false;
    } else if (a == "--height") {
      if (!ParseNumber(args, i, 200, 10000, parsed.height)) return false;
    } else if (a == "--page") {
      if (!ParseNumber(args, i, 1, 1000000, parsed.page)) return false;
    } else if (a == "--screen") {
      if (i + 1 >= args.size()) return false;
      parsed.screen = args[++i];
      if (parsed.screen != "library" && parsed.screen != "contents") return false;
    } else if (a == "--all") {
      if (i + 1 >= args.size()) return false;
      parsed.allDir = args[++i];
    } else if (a.rfind("--", 0) == 0) {
      return false;
    } else {
      files.push_back(a);
    }
  }
  if (!parsed.screen.empty()) {
    // The library page's folder may be left out; the contents need their book.
    if (!parsed.allDir.empty() || parsed.vertical || files.empty() || files.size() > 2) return false;
    if (parsed.screen == "contents" && files.size() != 2) return false;
    parsed.out = files.back();
    if (files.size() == 2) parsed.chapter = files[0];
    return true;
  }
  parsed.chapter = files.empty() ? std::string() : files[0];
  if (parsed.allDir.empty()) {
    if (files.size() != 2) return false;
    parsed.out = files[1];
  } else if (files.size() != 1) {
    return false;
  }
  return true;
}

void PaintScreen(PageController& page, QImage& image, int index) {
  page.ShowScreen(index);
  QtCanvas canvas(image);
  page.Paint(canvas);
}

// Writes `image` to the PNG file `out`; the exit status.
int SavePng(const QImage& image, const std::string& out) {
  if (image.save(QString::fromStdString(out), "PNG", PngWriter::kQuality)) return 0;
  std::fprintf(stderr, "zerrin: cannot write '%s'\n", out.c_str());
  return 1;
}

// The library page or a book's contents, drawn with the bars as the window shows them.
int RenderList(PageController& page, const RenderArgs& parsed, const std::u16string& programFolder) {
  const Reader reader = InstallReader(page, SystemLibraryPlaces(programFolder, QDir::homePath().toStdU16String(),
                                                                QStandardPaths::writableLocation(
                                                                    QStandardPaths::DesktopLocation)
                                                                    .toStdU16String()));
  page.BuildButtonBars();
  const std::u16string folder = AbsoluteFolder(PathFromBytes(parsed.chapter));
  if (!parsed.chapter.empty() && !FolderExists(folder)) {
    std::fprintf(stderr, "zerrin: '%s' is not a folder\n", parsed.chapter.c_str());
    return 1;
  }
  if (parsed.screen == "contents") {
    reader.navigation->ShowBook(folder);
  } else if (parsed.chapter.empty() || folder == LibraryRoot(programFolder)) {
    reader.navigation->ShowLibraryRoot();
  } else {
    reader.navigation->ShowFolderPage(folder);
  }
  QImage image(parsed.width, parsed.height, QImage::Format_RGB32);
  {
    QtCanvas canvas(image);
    page.Paint(canvas);
  }
  if (int status = SavePng(image, parsed.out)) return status;
  std::printf("%s: the %s screen, %d x %d\n", parsed.out.c_str(),
              parsed.screen == "library" ? "library" : "contents", parsed.width, parsed.height);
  return 0;
}

}  // namespace

int RunRender(const std::vector<std::string>& args, const std::u16string& programFolder) {
  RenderArgs parsed;
  if (!ParseArgs(args, parsed)) {
    std::fprintf(stderr,
                 "usage: zerrin render CHAPTER.xml OUT.png [--page N] [--vertical] [--width W] [--height H]\n"
                 "       zerrin render CHAPTER.xml --all DIR [--vertical] [--width W] [--height H]\n"
                 "       zerrin render --screen library [FOLDER] OUT.png [--width W] [--height H]\n"
                 "       zerrin render --screen contents BOOK-FOLDER OUT.png [--width W] [--height H]\n"
                 "       (300 <= W <= 10000, 200 <= H <= 10000, N >= 1)\n");
    return 2;
  }
  const DrawingApplication app;
  // The page as the window's first update leaves it, in the settings' faces too.
  WindowlessPage view(programFolder, parsed.width, parsed.height);
  PageController& page = view.page;
  ScreenSetup setup = view.SettingsSetup();
  setup.faceName = view.settings.text.face;
  setup.codeFaceName = view.settings.text.codeFace;
  page.BuildScreens(setup);

  if (!parsed.screen.empty()) return RenderList(page, parsed, programFolder);

  if (Status opened = page.OpenChapter(Utf8ToWide(parsed.chapter), PageController::IfNotAChapter::Refuse); !opened)
    return ReportChapterError(opened.error(), parsed.chapter);
  if (parsed.vertical) page.SetVertical(true);

  QImage image(parsed.width, parsed.height, QImage::Format_RGB32);
  const int screens = page.ScreenCount();
  if (parsed.allDir.empty()) {
    if (parsed.page > screens) {
      std::fprintf(stderr, "zerrin: '%s' has %d screen%s at %d x %d; there is no screen %d\n", parsed.chapter.c_str(),
                   screens, screens == 1 ? "" : "s", parsed.width, parsed.height, parsed.page);
      return 1;
    }
    PaintScreen(page, image, parsed.page - 1);
    if (int status = SavePng(image, parsed.out)) return status;
    std::printf("%s: screen %d of %d, %d x %d\n", parsed.out.c_str(), parsed.page, screens, parsed.width, parsed.height);
    return 0;
  }

  const std::u16string folder = FolderPath(PathFromBytes(parsed.allDir));
  if (!CreateFolderPath(folder) || !FolderExists(folder)) {
    std::fprintf(stderr, "zerrin: cannot create the folder '%s'\n", parsed.allDir.c_str());
    return 1;
  }
  PngWriter writer;
  for (int i = 0; i < screens; ++i) {
    PaintScreen(page, image, i);
    writer.Submit(image, QString::fromStdU16String(JoinPath(folder, Format(u"%04d.png", i + 1))));
  }
  if (Status written = writer.Finish(); !written) {
    std::fprintf(stderr, "zerrin: cannot write '%s'\n", WideToUtf8(written.error().message).c_str());
    return 1;
  }
  std::printf("%s: %d screen%s, %d x %d\n", parsed.allDir.c_str(), screens, screens == 1 ? "" : "s", parsed.width,
              parsed.height);
  return 0;
}

}  // namespace zerrin::cli
