// The picture export on the page: the worker draws through posted tasks (run here by the
// recording window), writes bitmaps and animations into the picture folder and asks the desktop
// to show the result; a second export is refused while one runs.

#include "view/core/export/picture_export_module.h"

#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <thread>

#include "export/bmp_file.h"
#include "export/gif_writer.h"
#include "export/picture_files.h"
#include "gif_decoders.h"
#include "platform/file_system.h"
#include "platform/qt_canvas.h"
#include "platform/qt_image_tools.h"
#include "recording_window.h"
#include "support/recording_desktop_shell.h"
#include "support/temp_folder.h"
#include "view/core/page/page_controller.h"

namespace zerrin {
namespace {

namespace fs = std::filesystem;
using testing::RecordingWindow;
using Shell = test::RecordingDesktopShell;

// Returns the folder's file names sorted, so tests can compare whole lists whatever order the
// directory yields; a missing folder gives an empty list.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A still picture of `width` x `height` in one colour.
gif::Frame Plain(int width, int height, std::uint32_t rgb, std::uint16_t delay = 50) {
  // Every pixel of the frame holds `rgb`; `delay` is passed to the frame as it stands.
  gif::Frame f;
  f.width = width;
  f.height = height;
  f.pixels.assign(static_cast<std::size_t>(width * height), rgb);
  f.delay = delay;
  return f;
}

// The members are built in declaration order, so `page_` comes after the folder, window and
// services it refers to.
class PictureExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page_.Resize(1000, 700);
    page_.StartNewChapter();
    // The raw pointer is taken before the module moves into the page, which owns it from then on.
    auto module = std::make_unique<PictureExportModule>(page_, images_, shell_);
    export_ = module.get();
    page_.AddModule(std::move(module));
  }

  // Runs what the worker posts until it is idle again, then what it posted last.
  void RunUntilIdle() {
    // The two-minute deadline ends the loop, so an export that never finishes fails the test
    // instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!export_->idle() && std::chrono::steady_clock::now() < deadline) {
      // The worker's posted tasks only run when pumped here, so without this call the export could
      // not progress to idle.
      window_.RunPosted();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(export_->idle()) << "the export never finished";
    // Idle alone is not enough: after waiting for the worker's event, the last posted tasks
    // (caption, reveal) are run once more so the checks below see their effects.
    page_.PictureWorkerEvent().Wait();
    window_.RunPosted();
  }

  fs::path Pictures() const { return folder_.path() / "图像"; }
  // An unreadable file reads as an empty string, so a comparison fails instead of the test
  // stopping.
  std::string Read(const fs::path& p) const { return ReadFileBytes(FromPath(p)).value_or(""); }

  test::TempFolder folder_{"zerrin_picture_export"};
  RecordingWindow window_;
  QtPictureSource pictures_;
  ColourSettings colours_;
  QtImageTools images_;
  Shell shell_;
  PageController page_{window_, PageServices{folder_.folder(), pictures_, colours_}};
  PictureExportModule* export_ = nullptr;
};

TEST_F(PictureExportTest, ThePageBecomesOneFullSizeBitmapAndASecondExportMeanwhileIsRefused) {
  // Kind 1 yields a single `0.bmp`, as checked below.
  ASSERT_TRUE(export_->StartExport(1));
  EXPECT_EQ(page_.caption(), kExportCaption);
  EXPECT_FALSE(export_->StartExport(3)) << "an export is running";
  EXPECT_FALSE(export_->StartFolderAnimation(folder_.folder()));
  EXPECT_EQ(export_->exportKind(), 1);
  RunUntilIdle();

  const fs::path bitmap = Pictures() / "0.bmp";
  EXPECT_EQ(FilesIn(Pictures()), (std::vector<std::string>{"0.bmp"}));
  // 54 header bytes (14 for the file header, 40 for the info header) plus 700 rows of
  // BitmapRowSize(1000) bytes each.
  EXPECT_EQ(fs::file_size(bitmap), 54u + BitmapRowSize(1000) * 700u);
  const QImage read(QString::fromStdString(bitmap.string()));
  EXPECT_EQ(read.size(), QSize(1000, 700));
  EXPECT_EQ(page_.caption(), kIdleCaption);
  // The caption says where the picture went, for a while.
  EXPECT_EQ(page_.shownCaption(), u"  已导出：" + FromPath(bitmap));
  EXPECT_EQ(shell_.calls(), (std::vector<Shell::Call>{{Shell::Action::RevealFile, FromPath(bitmap)}}));
  EXPECT_TRUE(window_.reported.empty());
}

TEST_F(PictureExportTest, AnAnimationIsSixFramesLeavesNoFrameFileAndKeepsTheEarlierOne) {
  ASSERT_TRUE(export_->StartExport(3));
  RunUntilIdle();
  EXPECT_EQ(FilesIn(Pictures()), (std::vector<std::string>{"0.gif"}));
  const std::string first = Read(Pictures() / "0.gif");
  const auto decoded = gif::testing::DecodeWithGiflib(first);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->frames.size(), 6u);
  // A GIF loop count of 0 means the animation repeats forever.
  EXPECT_EQ(decoded->loopCount, 0);
  EXPECT_EQ(decoded->screenWidth, 1000);
  EXPECT_EQ(decoded->frames[0].delay, 50);

  // 0.gif already exists, so this export has to move it aside before writing a new file with the
  // same name.
  ASSERT_TRUE(export_->StartExport(4));
  RunUntilIdle();
  const std::vector<std::string> files = FilesIn(Pictures());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], "0.gif");
  // rfind at position 0 is a prefix test: the moved file's name starts with "0_".
  EXPECT_EQ(files[1].rfind("0_", 0), 0u);
  EXPECT_EQ(Read(Pictures() / files[1]), first) << "the first animation was moved aside whole";
  ASSERT_EQ(shell_.calls().size(), 2u);
  EXPECT_EQ(shell_.calls()[1].target, FromPath(Pictures() / "0.gif"));
}

TEST_F(PictureExportTest, AnAnimatedBackgroundWithMoreFramesGivesItsCountAndItsDelays) {
  // Eight frames, each its own colour and delay.
  std::vector<gif::Frame> frames;
  // The red channel rises by 0x14 per frame, from 0x10 at frame 0 to 0x9C at frame 7, so it never
  // carries into another channel, and the delays run from 10 to 80.
  for (int i = 0; i < 8; ++i)
    frames.push_back(Plain(100, 70, 0x102030u + 0x140000u * static_cast<std::uint32_t>(i),
                           static_cast<std::uint16_t>(10 + 10 * i)));
  const std::u16string background = folder_.File(u"control/IMG/背景/默认/1.gif");
  ASSERT_TRUE(CreateFolderPath(background));
  ASSERT_TRUE(gif::WriteGifFile(background, frames));
  ASSERT_EQ(page_.ListDefaultBackgrounds(), 1);
  page_.SetBackground(0);
  // The frame count follows the background's eight frames rather than the six of a plain page.
  EXPECT_EQ(export_->AnimationFrameCount(), 8);

  ASSERT_TRUE(export_->StartExport(3));
  RunUntilIdle();
  const auto decoded = gif::testing::DecodeWithGiflib(Read(Pictures() / "0.gif"));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->frames.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(decoded->frames[static_cast<std::size_t>(i)].delay, 10 + 10 * i);
  // The background's own frames show through: the page's lower middle has frame i's colour.
  const std::size_t at = static_cast<std::size_t>(600 * 1000 + 500);
  const auto screens = gif::testing::ComposedColours(*decoded);
  EXPECT_NE(screens[0][at], screens[1][at]);
}

TEST_F(PictureExportTest, APictureThatCannotBeWrittenIsReportedAndNothingIsRevealed) {
  // A file where the picture folder should be: no bitmap can go there.
  ASSERT_TRUE(WriteFileAtomic(folder_.File(u"图像"), "not a folder"));
  for (int kind : {1, 3}) {
    // Clearing the reports makes each kind's count start at zero.
    window_.reported.clear();
    ASSERT_TRUE(export_->StartExport(kind));
    RunUntilIdle();
    ASSERT_EQ(window_.reported.size(), 1u) << "kind " << kind;
    EXPECT_EQ(window_.reported[0].code, ErrorCode::WriteFailed);
    EXPECT_EQ(page_.caption(), kIdleCaption);
  }
  EXPECT_TRUE(shell_.calls().empty());
}

TEST_F(PictureExportTest, ShutDownStopsARunningExportWithoutTheInterfaceThreadDrawingForIt) {
  ASSERT_TRUE(export_->StartExport(3));
  EXPECT_FALSE(page_.PictureWorkerIdle().IsSet()) << "busy from the moment it was started";
  // Shut-down blocks the interface thread on the worker's event: the worker must not wait for
  // frames only that thread could draw.
  page_.RequestPictureWorkerStop();
  // Nothing is pumped while waiting, just as on a blocked interface thread, so the worker has to
  // stop without posted drawing.
  ASSERT_TRUE(page_.PictureWorkerIdle().WaitFor(std::chrono::seconds(30)));
  EXPECT_TRUE(export_->idle());
  // Tasks posted before the stop must neither reveal anything nor leave an animation behind.
  window_.RunPosted();
  EXPECT_TRUE(shell_.calls().empty());
  EXPECT_FALSE(fs::exists(Pictures() / "0.gif"));
}

TEST_F(PictureExportTest, AFolderOfPicturesBecomesAnAnimationOfTheFirstPicturesSize) {
  const fs::path source = folder_.path() / "相册";
  fs::create_directories(source);
  // An ASSERT inside the lambda leaves only the lambda, not the test.
  const auto save = [&](const char* name, int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString((source / name).string())));
  };
  save("a.png", 64, 48, Qt::red);
  // The jpg is twice the size of the first picture, and the text file is not a picture, so the
  // expected three frames leave it out.
  save("b.jpg", 128, 96, Qt::blue);
  save("c.bmp", 64, 48, Qt::green);
  ASSERT_TRUE(WriteFileAtomic(FromPath(source / "notes.txt"), "not a picture"));

  ASSERT_TRUE(export_->StartFolderAnimation(FromPath(source)));
  RunUntilIdle();
  const auto decoded = gif::testing::DecodeWithGiflib(Read(Pictures() / "0.gif"));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->frames.size(), 3u);
  // `a.png`, first in name order, sets the size; the larger jpg is fitted to 64 wide.
  EXPECT_EQ(decoded->screenWidth, 64);
  for (const auto& frame : decoded->frames) EXPECT_EQ(frame.width, 64);
  // Name order: the blue jpg is the second frame.
  const std::uint32_t second = gif::testing::ComposedColours(*decoded)[1][0];
  // Thresholds instead of exact values, because the jpg is stored lossily: the blue channel is
  // high and the red one low.
  EXPECT_GT(second & 0xFF, 200u);
  EXPECT_LT(second >> 16 & 0xFF, 50u);
}

}  // namespace
}  // namespace zerrin
