/*
 * Runs picture exports on one worker thread at a time. The interface thread reads what the worker
 * needs, Begin claims the idle flag and resets the page's worker event, and Run draws each frame
 * by posting to the interface thread and waiting, writes the bitmaps or GIF, then posts the result
 * back through Finish. The idle flag and the event are set last, so the next Begin waits on the
 * event before joining the old thread.
 */
#include "view/core/export/picture_export_module.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>

#include "export/animation_files.h"
#include "export/bmp_file.h"
#include "export/picture_files.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"

namespace zerrin {
namespace {

// The folder of a chosen file: everything before its last separator.
std::u16string FolderOf(std::u16string_view path) {
  const std::u16string_view parent = ParentPath(path);
  // A bare file name gives the current folder "./".
  return parent.empty() ? std::u16string(u"./") : FolderPath(parent);
}

}  // namespace

int AnimationFrameCount(const Picture* background, int frames) {
  // With no background the count is `frames`; a 10-frame background beside 6 gives 10.
  return std::max(frames, background ? background->FrameCount() : 0);
}

std::vector<std::uint16_t> AnimationDelays(const Picture* background) {
  std::vector<std::uint16_t> delays;
  // Fewer than two frames means a still background, so no delays.
  if (!background || background->FrameCount() < 2) return delays;
  for (int i = 0; i < background->FrameCount(); ++i) {
    // Divided by 10 into hundredths: a delay of 125 gives 12; below 10 it becomes 0 and takes
    // kBaseFrameDelay, and the cap keeps it within 16 bits.
    const int centiseconds = background->FrameDelay(i) / 10;
    delays.push_back(centiseconds > 0 ? static_cast<std::uint16_t>(std::min(centiseconds, 65535)) : kBaseFrameDelay);
  }
  return delays;
}

PictureExportModule::PictureExportModule(PageController& page, ImageTools& images, DesktopShell& shell)
    : page_(page), images_(images), shell_(shell) {}

PictureExportModule::~PictureExportModule() {
  // Set before joining so a worker waiting in DrawFrame gives up instead of blocking the join.
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

bool PictureExportModule::OnCommand(int id) {
  using namespace command;
  switch (id) {
    case kExportPage: StartExport(1); return true;
    case kExportPageToo: StartExport(2); return true;
    case kExportAnimation: StartExport(3); return true;
    case kExportAnimationToo: StartExport(4); return true;
    case kFolderAnimation: {
      // While an export runs the command is taken but no file is asked for.
      if (!idle()) return true;
      if (std::optional<std::u16string> chosen = page_.window().ChoosePictureFile())
        StartFolderAnimation(FolderOf(*chosen));
      return true;
    }
    default: return false;
  }
}

int PictureExportModule::AnimationFrameCount() const { return zerrin::AnimationFrameCount(page_.backgroundPicture()); }

bool PictureExportModule::Begin(int kind) {
  if (!idle_.load()) return false;
  exportKind_ = kind;
  // A worker that has just marked itself idle is still setting the event and leaving.
  page_.PictureWorkerEvent().Wait();
  if (worker_.joinable()) worker_.join();
  // Reset here rather than on the worker, so that nobody sees the worker idle before it began.
  page_.PictureWorkerEvent().Reset();
  idle_ = false;
  page_.SetCaption(kExportCaption);
  page_.Repaint();
  return true;
}

bool PictureExportModule::StartExport(int kind) {
  if (kind < 1 || kind > 4) return false;
  // What the worker needs of the page is read here, on the interface thread.
  std::vector<std::uint16_t> delays;
  int frames = 1;
  if (kind >= 3) {
    frames = AnimationFrameCount();
    delays = AnimationDelays(page_.backgroundPicture());
  }
  // The page's current animation frame, the one a still export draws.
  const int still = page_.AnimationFrame();
  if (!Begin(kind)) return false;
  worker_ = std::thread([this, kind, frames, delays = std::move(delays), still] {
    Run(kind, {}, frames, delays, still);
  });
  return true;
}

bool PictureExportModule::StartFolderAnimation(std::u16string folder) {
  // The folder GIF passes on the previous kind, so exportKind keeps telling the last page export.
  if (!Begin(exportKind_.load())) return false;
  worker_ = std::thread([this, folder = std::move(folder)] { Run(0, folder, 0, {}, 0); });
  return true;
}

// True for the module's destructor or for a stop asked through the page.
bool PictureExportModule::Stopping() const { return stop_.load() || page_.PictureWorkerStopRequested(); }

std::optional<PixelImage> PictureExportModule::DrawFrame(int frame) {
  // Shared so the posted task keeps the promise alive after this worker stops waiting.
  auto promise = std::make_shared<std::promise<PixelImage>>();
  std::future<PixelImage> drawn = promise->get_future();
  page_.window().Post([this, promise, frame] {
    const int width = std::max(1, page_.width());
    const int height = std::max(1, page_.height());
    std::unique_ptr<PictureSurface> surface = images_.MakeSurface(width, height);
    page_.PaintPicture(surface->canvas(), frame);
    promise->set_value(surface->Pixels());
  });
  // The interface thread may be waiting for this worker at shut-down, so the wait gives up
  // when told to stop; a task the window dropped breaks the promise.
  while (drawn.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
    if (Stopping()) return std::nullopt;
  // get throws future_error when the promise was broken, which is read as no frame.
  try {
    return drawn.get();
  } catch (const std::future_error&) {
    return std::nullopt;
  }
}

void PictureExportModule::Run(int kind, std::u16string folder, int frames, std::vector<std::uint16_t> delays,
                              int stillNumber) {
  ManualResetEvent& event = page_.PictureWorkerEvent();
  const std::u16string pictures = PictureFolder(page_.programFolder());
  // The pictures folder is made before any file is written to it.
  CreateFolderPath(pictures);
  // Starts as Cancelled, which Finish does not report, so a stopped draw shows no error.
  Result<std::u16string> written = MakeError(ErrorCode::Cancelled);
  if (kind == 1 || kind == 2) {
    if (std::optional<PixelImage> page = DrawFrame(stillNumber)) {
      const std::u16string path = NumberedBitmapPath(pictures, stillNumber);
      written = SaveBitmapFile(*page, path) ? Result<std::u16string>(path)
                                            : MakeError(ErrorCode::WriteFailed, u"无法写入图片：" + path);
    }
  } else if (kind == 3 || kind == 4) {
    int drawn = 0;
    for (; drawn < frames; ++drawn) {
      std::optional<PixelImage> frame = DrawFrame(drawn);
      if (!frame) break;
      const std::u16string path = NumberedBitmapPath(pictures, drawn);
      if (!SaveBitmapFile(*frame, path)) {
        written = MakeError(ErrorCode::WriteFailed, u"无法写入图片：" + path);
        break;
      }
    }
    // The GIF is joined only when every frame was drawn and saved; a break leaves written as
    // Cancelled or the write error.
    if (drawn == frames) written = JoinFrameFiles(pictures, frames, delays, random_);
  } else {
    // Any other kind, 0 from StartFolderAnimation, builds a GIF from the folder's pictures.
    const std::vector<std::u16string> files = FolderPictures(folder);
    Result<FolderAnimation> animation = EncodeFolderAnimation(files, images_);
    written = animation ? WriteAnimation(pictures, animation->gif, random_) : Result<std::u16string>(animation.error());
  }
  Finish(written);
  // idle_ comes before event.Set: Begin waits on the event, so it joins only a thread that has
  // left Run.
  idle_ = true;
  event.Set();
}

void PictureExportModule::Finish(const Result<std::u16string>& written) {
  // When stopping, nothing is posted, so the window gets no task for a module that is going away.
  if (Stopping()) return;
  page_.window().Post([this, written] {
    page_.SetCaption(kIdleCaption);
    page_.Repaint();
    if (written) {
      page_.ShowNote(u"已导出：" + *written);
      // A desktop without a file manager is no failure of the export.
      (void)shell_.RevealFile(*written);
    } else if (written.error().code != ErrorCode::Cancelled) {
      page_.window().Report(written.error());
    }
  });
}

}  // namespace zerrin
