// Animations written into the picture folder: frame bitmaps joined into one GIF (the earlier
// "0.gif" moved aside, the frame files gone only once the GIF is written), and a folder of
// mixed pictures made into frames of one size.

#include "export/animation_files.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <random>

#include "export/bmp_file.h"
#include "export/picture_files.h"
#include "gif_decoders.h"
#include "platform/file_system.h"
#include "platform/qt_image_tools.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

namespace fs = std::filesystem;
using gif::testing::DecodeWithGiflib;

// Lists the folder's file names sorted, so comparisons do not depend on the order the directory is
// read in.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Builds a width × height image of a single colour.
PixelImage Plain(int width, int height, std::uint32_t rgb) {
  return PixelImage{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), rgb)};
}

class AnimationFilesTest : public ::testing::Test {
 protected:
  // Frame bitmaps 0 .. count - 1, frame i in its own colour.
  void WriteFrames(int count) {
    // Frame i's colour raises red by 0x1F from 0x202020: frame 1 is 0x3F2020 and frame 5 is
    // 0xBB2020. Up to frame 7 the red byte stays below 0x100.
    for (int i = 0; i < count; ++i)
      ASSERT_TRUE(SaveBitmapFile(Plain(40, 30, 0x202020u + 0x1F0000u * static_cast<std::uint32_t>(i)),
                                 NumberedBitmapPath(pictures_, i)));
  }
  // A missing file reads as empty rather than stopping the test, so the failure shows up in the
  // comparison.
  std::string Read(const std::string& name) const { return ReadFileBytes(pictures_ + FromPath(name)).value_or(""); }

  // Declared before pictures_, so the temporary folder exists when PictureFolder derives the
  // picture folder from it.
  test::TempFolder folder_{"zerrin_animation"};
  std::u16string pictures_ = PictureFolder(folder_.folder());
  // Fixed seed, so any choice JoinFrameFiles makes with it repeats from run to run.
  std::mt19937 random_{7};
  // Each test starts with the picture folder already created.
  void SetUp() override { ASSERT_TRUE(CreateFolderPath(pictures_)); }
};

TEST_F(AnimationFilesTest, FramesBecomeOneLoopingGifWithTheirDelaysAndTheFrameFilesGo) {
  WriteFrames(6);
  // Three delays for six frames: frame i gets delays[i % 3], so frame 4 gets 20.
  const std::vector<std::uint16_t> delays{10, 20, 30};
  Result<std::u16string> written = JoinFrameFiles(pictures_, 6, delays, random_);
  ASSERT_TRUE(written) << WideToUtf8(written.error().message);
  EXPECT_EQ(*written, pictures_ + u"0.gif");
  EXPECT_EQ(FilesIn(fs::path(ToPath(pictures_))), (std::vector<std::string>{"0.gif"})) << "no frame file is left";

  const auto decoded = DecodeWithGiflib(Read("0.gif"));
  ASSERT_TRUE(decoded);
  // A loop count of 0 is GIF's loop-forever value.
  EXPECT_EQ(decoded->loopCount, 0);
  ASSERT_EQ(decoded->frames.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(decoded->frames[i].delay, delays[i % 3]);
    // The first pixel of each composed frame holds that frame's colour.
    EXPECT_EQ(gif::testing::ComposedColours(*decoded)[i][0], 0x202020u + 0x1F0000u * i);
  }
}

TEST_F(AnimationFilesTest, ASecondAnimationMovesTheFirstAsideUnderAFreeName) {
  WriteFrames(2);
  // The first GIF has two frames and no delays given.
  ASSERT_TRUE(JoinFrameFiles(pictures_, 2, {}, random_));
  const std::string first = Read("0.gif");
  // Names the first move could pick are taken already but for one.
  for (int n = 0; n < 10000; ++n) {
    // Every name from 0_0.gif to 0_9999.gif is taken except 0_4321.gif, so only one name of that
    // form is free.
    if (n == 4321) continue;
    ASSERT_TRUE(WriteFileAtomic(pictures_ + u"0_" + FromPath(std::to_string(n)) + u".gif", "x"));
  }
  WriteFrames(3);
  ASSERT_TRUE(JoinFrameFiles(pictures_, 3, {}, random_));
  // The earlier GIF is moved there byte for byte, and 0.gif now holds the three new frames.
  EXPECT_EQ(Read("0_4321.gif"), first);
  const auto decoded = DecodeWithGiflib(Read("0.gif"));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->frames.size(), 3u);
}

TEST_F(AnimationFilesTest, AMissingFrameEndsTheAnimationAndAMissingFirstFrameWritesNothing) {
  WriteFrames(6);
  // With frame 3 gone, frames 0 to 2 are joined and the later frames are dropped.
  fs::remove(ToPath(NumberedBitmapPath(pictures_, 3)));
  ASSERT_TRUE(JoinFrameFiles(pictures_, 6, {}, random_));
  const auto decoded = DecodeWithGiflib(Read("0.gif"));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->frames.size(), 3u);
  // Removing the GIF means the next join has nothing to move aside.
  fs::remove(ToPath(pictures_ + u"0.gif"));

  WriteFrames(2);
  fs::remove(ToPath(NumberedBitmapPath(pictures_, 0)));
  Result<std::u16string> written = JoinFrameFiles(pictures_, 2, {}, random_);
  // With frame 0 gone, the join fails. Only 1.bmp is left, which also shows that frames 4 and 5 of
  // the first join were removed.
  ASSERT_FALSE(written);
  EXPECT_EQ(FilesIn(fs::path(ToPath(pictures_))), (std::vector<std::string>{"1.bmp"}))
      << "no GIF, and the frames stay for another try";
}

TEST_F(AnimationFilesTest, AFolderOfMixedPicturesGivesFramesOfTheFirstPicturesSizeInNameOrder) {
  const fs::path source = folder_.path() / "相册";
  // A directory whose name looks like a picture must not be listed.
  fs::create_directories(source / "sub.png");
  const auto save = [&](const char* name, int w, int h, QColor colour, const char* format) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString((source / name).string()), format));
  };
  save("b.JPG", 80, 60, QColor(0, 0, 255), "JPG");
  save("a.png", 40, 30, QColor(255, 0, 0), "PNG");
  save("c.jpeg", 40, 30, QColor(0, 255, 0), "JPG");
  save("d.bmp", 20, 90, QColor(255, 255, 0), "BMP");
  save("e.gif", 40, 30, QColor(0, 0, 0), "PNG");  // not a listed extension
  // This file is listed by its name but cannot be decoded, so it becomes the one skipped picture.
  ASSERT_TRUE(WriteFileAtomic(FromPath(source / "f.png"), "not a picture at all"));

  const std::vector<std::u16string> listed = FolderPictures(FromPath(source));
  // FolderPictures accepts b.JPG's upper-case extension and returns the names in name order.
  ASSERT_EQ(listed.size(), 5u) << "a.png b.JPG c.jpeg d.bmp f.png";
  QtImageTools tools;
  // Every frame takes the first picture's size, 40 × 30, so the 80 × 60 and 20 × 90 pictures are
  // brought to that size, each with a delay of 25.
  Result<FolderAnimation> animation = EncodeFolderAnimation(listed, tools, 25);
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->frames, 4);
  EXPECT_EQ(animation->skipped, 1);
  const auto decoded = DecodeWithGiflib(animation->gif);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->screenWidth, 40);
  EXPECT_EQ(decoded->screenHeight, 30);
  const std::uint32_t expected[] = {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFF00};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& frame = decoded->frames[i];
    EXPECT_EQ(frame.width, 40);
    EXPECT_EQ(frame.height, 30);
    EXPECT_EQ(frame.delay, 25);
    // The middle pixel, allowing for JPEG's rounding.
    const std::uint32_t c = gif::testing::ComposedColours(*decoded)[i][15 * 40 + 20];
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(static_cast<int>(c >> shift & 0xFF), static_cast<int>(expected[i] >> shift & 0xFF), 12) << i;
  }

  const std::vector<std::u16string> none;
  // An empty list yields no animation.
  EXPECT_FALSE(EncodeFolderAnimation(none, tools));
}

}  // namespace
}  // namespace zerrin
