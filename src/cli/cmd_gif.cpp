// zerrin gif CHAPTER.xml OUT.gif [--frames N] [--vertical] [--pendant P] [--width W] [--height H]
// zerrin gif --folder DIR OUT.gif [--delay CS]
// The page's animation as a looping GIF, drawn as the picture export draws it but without a
// window: frame e is the page with its animated pictures one step further, for N frames (6 by
// default, more when the page background has more). --pendant hangs the animated picture P
// (1001..1221) on the page, three quarters of the way across and a third of the way down. With --folder, every bmp, jpg, jpeg and png picture of DIR in name
// order becomes one frame, stretched to the first one's size, shown for CS hundredths of a
// second (50 by default).

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/drawing_application.h"
#include "cli/windowless_page.h"
#include "export/animation_files.h"
#include "export/gif_writer.h"
#include "export/picture_files.h"
#include "platform/file_system.h"
#include "platform/qt_image_tools.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"
#include "view/core/layers/page_layers_module.h"
#include "view/core/export/picture_export_module.h"

namespace zerrin::cli {
namespace {

struct GifArgs {
  std::string folder;   // --folder DIR
  std::string chapter;
  std::string out;
  int frames = 0;       // 0: as the page's animation has them
  int delay = kBaseFrameDelay;
  int pendant = 0;
  bool vertical = false;
  int width = PageGeometry::kPageWidth;
  int height = 1050;
};

bool ParseNumber(const std::vector<std::string>& args, std::size_t& i, int low, int high, int& value) {
  if (i + 1 >= args.size()) return false;
  const std::string& text = args[++i];
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return false;
  value = std::stoi(text);
  return value >= low && value <= high;
}

// The options of one run, or nothing when they do not make a valid command line.
std::optional<GifArgs> ParseArgs(const std::vector<std::string>& args) {
  GifArgs parsed;
  std::vector<std::string> files;
  bool chapterOptions = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--folder") {
      if (i + 1 >= args.size()) return std::nullopt;
      parsed.folder = args[++i];
    } else if (a == "--frames") {
      if (!ParseNumber(args, i, 1, 1000, parsed.frames)) return std::nullopt;
      chapterOptions = true;
    } else if (a == "--delay") {
      if (!ParseNumber(args, i, 0, 65535, parsed.delay)) return std::nullopt;
    } else if (a == "--pendant") {
      if (!ParseNumber(args, i, kFirstPendantPicture, kFirstPendantPicture + kPendantPictures - 1, parsed.pendant))
        return std::nullopt;
      chapterOptions = true;
    } else if (a == "--vertical") {
      parsed.vertical = chapterOptions = true;
    } else if (a == "--width") {
      if (!ParseNumber(args, i, 300, 10000, parsed.width)) return std::nullopt;
      chapterOptions = true;
    } else if (a == "--height") {
      if (!ParseNumber(args, i, 200, 10000, parsed.height)) return std::nullopt;
      chapterOptions = true;
    } else if (a.rfind("--", 0) == 0) {
      return std::nullopt;
    } else {
      files.push_back(a);
    }
  }
  if (!parsed.folder.empty()) {
    if (chapterOptions || files.size() != 1) return std::nullopt;
    parsed.out = files[0];
    return parsed;
  }
  if (files.size() != 2 || parsed.delay != kBaseFrameDelay) return std::nullopt;
  parsed.chapter = files[0];
  parsed.out = files[1];
  return parsed;
}

int WriteOut(const std::string& out, const std::string& gif) {
  if (!WriteFileAtomic(PathFromBytes(out), gif)) {
    std::fprintf(stderr, "zerrin: cannot write '%s'\n", out.c_str());
    return 1;
  }
  return 0;
}

int FolderGif(const GifArgs& parsed) {
  const std::u16string folder = PathFromBytes(parsed.folder);
  if (!FolderExists(folder)) {
    std::fprintf(stderr, "zerrin: '%s' is not a folder\n", parsed.folder.c_str());
    return 1;
  }
  const std::vector<std::u16string> pictures = FolderPictures(folder);
  QtImageTools tools;
  Result<FolderAnimation> animation =
      EncodeFolderAnimation(pictures, tools, static_cast<std::uint16_t>(parsed.delay));
  if (!animation) {
    std::fprintf(stderr, "zerrin: '%s' holds no picture that could be read\n", parsed.folder.c_str());
    return 1;
  }
  if (int status = WriteOut(parsed.out, animation->gif)) return status;
  std::printf("%s: %d frame%s from %s", parsed.out.c_str(), animation->frames, animation->frames == 1 ? "" : "s",
              parsed.folder.c_str());
  if (animation->skipped > 0) std::printf(" (%d picture%s skipped)", animation->skipped, animation->skipped == 1 ? "" : "s");
  std::printf("\n");
  return 0;
}

int PageGif(const GifArgs& parsed, const std::u16string& programFolder) {
  WindowlessPage view(programFolder, parsed.width, parsed.height);
  PageController& page = view.page;
  page.BuildScreens(view.SettingsSetup());
  if (Status opened = page.OpenChapter(Utf8ToWide(parsed.chapter), PageController::IfNotAChapter::Refuse); !opened)
    return ReportChapterError(opened.error(), parsed.chapter);
  if (parsed.vertical) page.SetVertical(true);
  if (parsed.pendant > 0) {
    const int chosen = parsed.pendant - kFirstPendantPicture;
    auto layers = std::make_unique<PageLayersModule>(
        page, LayerServices{.pictures = view.pictures, .random = [chosen](int) { return chosen; }});
    PageLayersModule& added = *layers;
    page.AddModule(std::move(layers));
    // Beside the text, a third of the way down.
    added.SetLayerOrigin(Point{parsed.width * 3 / 4, parsed.height / 3});
    added.Command(command::kAddPendant);
  }

  const int frames = parsed.frames > 0 ? parsed.frames : AnimationFrameCount(page.backgroundPicture());
  const std::vector<std::uint16_t> delays = AnimationDelays(page.backgroundPicture());
  QtImageTools tools;
  gif::GifEncoder encoder;
  encoder.Begin(parsed.width, parsed.height);
  for (int e = 0; e < frames; ++e) {
    std::unique_ptr<PictureSurface> surface = tools.MakeSurface(parsed.width, parsed.height);
    page.PaintPicture(surface->canvas(), e);
    PixelImage image = surface->Pixels();
    gif::Frame frame;
    frame.width = image.width;
    frame.height = image.height;
    frame.pixels = std::move(image.pixels);
    frame.delay = delays.empty() ? kBaseFrameDelay : delays[static_cast<std::size_t>(e) % delays.size()];
    encoder.AddFrame(frame);
  }
  if (int status = WriteOut(parsed.out, encoder.Finish())) return status;
  std::printf("%s: %d frame%s, %d x %d\n", parsed.out.c_str(), frames, frames == 1 ? "" : "s", parsed.width,
              parsed.height);
  return 0;
}

}  // namespace

int RunGif(const std::vector<std::string>& args, const std::u16string& programFolder) {
  const std::optional<GifArgs> parsed = ParseArgs(args);
  if (!parsed) {
    std::fprintf(stderr,
                 "usage: zerrin gif CHAPTER.xml OUT.gif [--frames N] [--vertical] [--pendant P] [--width W] [--height H]\n"
                 "       zerrin gif --folder DIR OUT.gif [--delay CS]\n"
                 "       (1 <= N <= 1000, 1001 <= P <= 1221, 300 <= W <= 10000, 200 <= H <= 10000, 0 <= CS <= 65535)\n");
    return 2;
  }
  const DrawingApplication app;
  return parsed->folder.empty() ? PageGif(*parsed, programFolder) : FolderGif(*parsed);
}

}  // namespace zerrin::cli
