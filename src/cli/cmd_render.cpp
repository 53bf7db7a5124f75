// zerrin render CHAPTER.xml OUT.png [--vertical] [--width N]: lays a chapter out as the page
// view does and paints the whole chapter, over the default page background, into a PNG with
// the page renderer. No window is opened (Qt runs offscreen when there is no display).
//   --vertical  columns running right to left instead of rows
//   --width N   the page width (the line length is N - 150); 1000 by default

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "cli/commands.h"
#include "codecolour/colour_file.h"
#include "document/chapter_file.h"
#include "platform/faces.h"
#include "platform/file_system.h"
#include "platform/profile_file.h"
#include "platform/qt_canvas.h"
#include "platform/wide_string.h"
#include "view/core/chapter_page.h"
#include "view/core/chapter_strip.h"
#include "view/core/page_layout.h"

namespace zerrin::cli {
namespace {

constexpr int kMargin = 60;
constexpr int kMaxSide = 30000;  // larger pictures are cut off

struct RenderArgs {
  std::string chapter;
  std::string out;
  bool vertical = false;
  int width = PageGeometry::kPageWidth;
};

bool ParseArgs(const std::vector<std::string>& args, RenderArgs& parsed) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--vertical") {
      parsed.vertical = true;
    } else if (args[i] == "--width") {
      if (i + 1 >= args.size()) return false;
      parsed.width = WideToInt(Utf8ToWide(args[++i]));
      if (parsed.width < 300 || parsed.width > 10000) return false;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return false;
  parsed.chapter = files[0];
  parsed.out = files[1];
  return true;
}

// The first picture of the default page backgrounds, if any.
std::unique_ptr<Picture> DefaultBackground(PictureSource& source, const std::u16string& programFolder) {
  const std::u16string folder = programFolder + u"control/IMG/背景/默认/";
  for (const FolderEntry& entry : ListFolderSorted(folder)) {
    if (entry.isFolder) continue;
    if (std::unique_ptr<Picture> picture = source.Load(folder + entry.name)) return picture;
  }
  return nullptr;
}

}  // namespace

int RunRender(const std::vector<std::string>& args, const std::u16string& programFolder) {
  RenderArgs parsed;
  if (!ParseArgs(args, parsed)) {
    std::fprintf(stderr, "usage: zerrin render CHAPTER.xml OUT.png [--vertical] [--width N]  (300 <= N <= 10000)\n");
    return 2;
  }
  const std::u16string chapterPath = Utf8ToWide(parsed.chapter);
  if (!FileExists(chapterPath)) {
    std::fprintf(stderr, "zerrin: cannot read '%s'\n", parsed.chapter.c_str());
    return 1;
  }

  // Fonts need a GUI application; without a display it runs offscreen.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  int argc = 1;
  char name[] = "zerrin";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  InstallFaceSubstitutes();
  ColourState colours;
  LoadColourFile(ColourFilePath(programFolder), colours);

  // The text sizes the page view takes from the settings file.
  Settings settings;
  if (const ProfileFile file(SettingsPath(programFolder)); file.exists()) ReadViewSettings(file, settings);
  PageGeometry layout = PageGeometryFrom(settings);
  layout.pageWidth = parsed.width;
  layout.lineLength = parsed.width - 150;
  Result<Chapter> opened = OpenChapterOnPage(chapterPath, layout, kMargin - 5);
  if (!opened) return ReportChapterError(opened.error(), parsed.chapter);
  Chapter& chapter = *opened;
  if (parsed.vertical) SetChapterVertical(chapter, true, layout, 0);

  chunk& root = *chapter.root;
  const StripSize size = PlaceChapterStrip(root, layout, kMargin, kMaxSide);
  QImage image(size.width, size.height, QImage::Format_RGB32);
  if (image.isNull()) {
    std::fprintf(stderr, "zerrin: no memory for a %d x %d picture\n", size.width, size.height);
    return 1;
  }
  QtPictureSource pictures;
  const std::unique_ptr<Picture> background = DefaultBackground(pictures, programFolder);
  {
    QtCanvas canvas(image);
    PictureBook book(pictures, PictureFolders{programFolder});
    PageRenderer renderer(book, colours.current, layout);
    PaintChapterStrip(canvas, renderer, root, background.get(), static_cast<Colour>(colours.current.Bg));
  }
  if (!image.save(QString::fromStdString(parsed.out), "PNG")) {
    std::fprintf(stderr, "zerrin: cannot write '%s'\n", parsed.out.c_str());
    return 1;
  }
  std::printf("%s: %d x %d\n", parsed.out.c_str(), size.width, size.height);
  return 0;
}

}  // namespace zerrin::cli
