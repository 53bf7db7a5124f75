#pragma once
// Pictures of the page: the current page as one bitmap, the page's animation as numbered frame
// bitmaps joined into a looping GIF, and a GIF made of a folder's pictures. The work runs on one
// worker at a time; while it runs the page's caption reads kExportCaption and further exports
// are refused. The finished file is shown in the desktop's file manager.
//
// The worker never touches the page or a widget: each frame is drawn on the interface thread
// (a task posted through the window, which the worker waits for) into a surface of the export's
// own, with its own painter, never the window's; the worker then writes the files. Caption,
// repaints, errors and revealing the file go back to the interface thread the same way.

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop_shell.h"
#include "platform/image_tools.h"
#include "view/core/page/page_module.h"

namespace zerrin {

class PageController;

// The caption the page shows while an export runs.
inline constexpr char16_t kExportCaption[] = u"  Ombrel--生成中";

// Export kinds: 1 and 2 the current page, 3 and 4 the animation. 100 until the first export.
inline constexpr int kNoExportYet = 100;
// Frames of an animation export (more when the page background has more).
inline constexpr int kAnimationFrames = 6;

// Frames of the page's animation: `frames`, or the background's own when it has more.
int AnimationFrameCount(const Picture* background, int frames = kAnimationFrames);
// Each frame's delay in hundredths of a second: an animated background's own delays (a frame
// without one takes the base delay); none for a still background, so every frame takes the
// base delay.
std::vector<std::uint16_t> AnimationDelays(const Picture* background);

class PictureExportModule final : public PageModule {
 public:
  // `page`, `images` and `shell` must outlive the module. The module's destructor stops and
  // joins a running worker.
  PictureExportModule(PageController& page, ImageTools& images, DesktopShell& shell);
  ~PictureExportModule() override;
  PictureExportModule(const PictureExportModule&) = delete;
  PictureExportModule& operator=(const PictureExportModule&) = delete;

  std::string_view Name() const override { return "picture export"; }
  // The export commands 33484..33487 and 33494 (the folder animation asks for a picture first).
  bool OnCommand(int id) override;

  // Starts an export of `kind` (1..4) on the worker. False, doing nothing, while one runs.
  bool StartExport(int kind);
  // Starts a GIF of every picture of `folder` (bmp, jpg, jpeg, png in name order). False while
  // an export runs.
  bool StartFolderAnimation(std::u16string folder);

  bool idle() const { return idle_.load(); }
  int exportKind() const { return exportKind_.load(); }
  // How many frames an animation export draws: the frame count, or the page background's
  // frames when it has more. Interface thread.
  int AnimationFrameCount() const;

 private:
  bool Begin(int kind);
  void Run(int kind, std::u16string folder, int frames, std::vector<std::uint16_t> delays, int stillNumber);
  // The page drawn as frame `frame` on the interface thread; none when the page is gone or
  // shut-down asked the worker to stop.
  std::optional<PixelImage> DrawFrame(int frame);
  bool Stopping() const;
  void Finish(const Result<std::u16string>& written);

  PageController& page_;
  ImageTools& images_;
  DesktopShell& shell_;
  std::atomic<bool> idle_{true};
  std::atomic<int> exportKind_{kNoExportYet};
  std::atomic<bool> stop_{false};
  std::mt19937 random_{std::random_device{}()};
  std::thread worker_;
};

}  // namespace zerrin
