// `zerrin gif` end to end: a chapter page with an animated pendant becomes a looping GIF whose
// frames differ only where the pendant moves (read back by giflib and by ImageMagick), a folder
// of pictures becomes one, and requests it cannot honour are refused.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gif_decoders.h"
#include "run_zerrin.h"
#include "platform/wide_string.h"
#include "support/generated_story.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

using zerrin::gif::testing::DecodeWithGiflib;
using zerrin::test::Outcome;
using zerrin::test::Zerrin;

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Runs a shell command and returns everything it writes to standard output, or an empty string if
// popen fails; fread with an explicit count keeps any bytes that follow a NUL.
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class GifCliTest : public ::testing::Test {
 protected:
  // Links the build's control folder into the test folder instead of copying it, so the pendant
  // 1005.gif and the page background are found under --folder.
  void SetUp() override {
    // The build's pictures, so that the pendant and the background are there.
    const fs::path control = fs::path(ZERRIN_EXECUTABLE).parent_path() / "control";
    ASSERT_TRUE(fs::exists(control / "IMG" / "动态" / "1005.gif")) << "the build lays out the program folder";
    fs::create_directory_symlink(control, folder_.path() / "control");
  }
  std::string Folder() const { return "--folder '" + folder_.path().string() + "' "; }
  fs::path Out(const std::string& name) const { return folder_.path() / name; }

  zerrin::test::TempFolder folder_{"zerrin_gif_cli"};
};

TEST_F(GifCliTest, APageWithAPendantLoopsAndItsFramesDifferOnlyWhereThePendantMoves) {
  std::ofstream(Out("story.txt"), std::ios::binary) << zerrin::WideToUtf8(zerrin::test::GeneratedStory(6000));
  const Outcome imported = Zerrin(Folder() + "import '" + Out("story.txt").string() + "'");
  ASSERT_EQ(imported.status, 0) << imported.out;
  const std::string chapter = "'" + (folder_.path() / "藏书库" / "短篇" / "story.xml").string() + "'";
  // --pendant 1005 picks control/IMG/动态/1005.gif, the same file decoded below to learn the
  // pendant's size and frame count.
  const Outcome made = Zerrin(Folder() + "gif " + chapter + " '" + Out("page.gif").string() + "' --pendant 1005");
  ASSERT_EQ(made.status, 0) << made.out;
  // The command reports six frames on a 1000 x 1050 screen, the same size as the default render
  // screen.
  EXPECT_NE(made.out.find("6 frames, 1000 x 1050"), std::string::npos) << made.out;

  const auto pendant = DecodeWithGiflib(ReadAll(folder_.path() / "control" / "IMG" / "动态" / "1005.gif"));
  ASSERT_TRUE(pendant);
  ASSERT_GT(pendant->frames.size(), 1u) << "an animated pendant";
  const auto page = DecodeWithGiflib(ReadAll(Out("page.gif")));
  ASSERT_TRUE(page);
  // A loop count of 0 in a GIF means it repeats without end.
  EXPECT_EQ(page->loopCount, 0) << "loops for ever";
  EXPECT_EQ(page->screenWidth, 1000);
  EXPECT_EQ(page->screenHeight, 1050);
  ASSERT_EQ(page->frames.size(), 6u);

  // The pendant hangs three quarters of the way across and a third of the way down.
  const int left = 750, top = 350, right = left + pendant->screenWidth, bottom = top + pendant->screenHeight;
  int changed = 0;
  // ComposedColours gives, for each frame, the whole 1000 x 1050 screen after that frame is drawn,
  // as 0xRRGGBB values, so consecutive screens can be compared pixel by pixel.
  const auto screens = zerrin::gif::testing::ComposedColours(*page);
  // Compares each frame with the one before it, which is five comparisons for six frames.
  for (std::size_t f = 1; f < page->frames.size(); ++f) {
    const std::vector<std::uint32_t>& a = screens[f - 1];
    const std::vector<std::uint32_t>& b = screens[f];
    int outside = 0, inside = 0;
    for (int y = 0; y < 1050; ++y)
      for (int x = 0; x < 1000; ++x) {
        // Row-major index into a screen 1000 pixels wide.
        const std::size_t i = static_cast<std::size_t>(y) * 1000 + static_cast<std::size_t>(x);
        if (a[i] == b[i]) continue;
        // Colour reduction may move a few colours of the whole frame a little.
        const int d = std::abs(static_cast<int>(a[i] >> 16 & 0xFF) - static_cast<int>(b[i] >> 16 & 0xFF)) +
                      std::abs(static_cast<int>(a[i] >> 8 & 0xFF) - static_cast<int>(b[i] >> 8 & 0xFF)) +
                      std::abs(static_cast<int>(a[i] & 0xFF) - static_cast<int>(b[i] & 0xFF));
        // d is the sum of the three channel differences; a change from 0x808080 to 0x888880 gives
        // 8+8+0=16 and is ignored, while anything above 24 counts as a real change.
        if (d <= 24) continue;
        (x >= left && x < right && y >= top && y < bottom ? inside : outside) += 1;
      }
    // Each frame has its own palette, so a handful of rare colours may land elsewhere.
    EXPECT_LE(outside, 50) << "frame " << f << " changed outside the pendant";
    // A pair of frames counts as moved when more than 200 pixels inside the pendant's box changed;
    // the box starts at 750 = 1000·3/4 and 350 = 1050/3, and at least 3 of the 5 pairs must move.
    changed += inside > 200;
  }
  EXPECT_GE(changed, 3) << "the pendant moves from frame to frame";

  // The ImageMagick check runs only when identify is at /usr/bin; otherwise the test is skipped
  // after the giflib checks have already passed.
  if (!fs::exists("/usr/bin/identify")) GTEST_SKIP() << "ImageMagick (imagemagick) is not installed";
  // %W %H %T prints each frame's page width, height and delay in hundredths of a second, so six
  // lines of 1000 1050 50 mean half a second per frame.
  const std::string frames = Capture("/usr/bin/identify -format '%W %H %T\\n' '" + Out("page.gif").string() + "' 2>&1");
  std::string expected;
  for (int i = 0; i < 6; ++i) expected += "1000 1050 50\n";
  EXPECT_EQ(frames, expected) << "ImageMagick reads six looping frames on the page's screen";
}

TEST_F(GifCliTest, AFolderOfPicturesBecomesOneFramePerPicture) {
  const fs::path album = folder_.path() / "album";
  fs::create_directories(album);
  // Three solid pictures, red, green and blue, each 24 high and 32, 48 and 64 wide.
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
  for (int i = 0; i < 3; ++i) {
    QImage image(32 + 16 * i, 24, QImage::Format_RGB32);
    image.fill(colours[i]);
    ASSERT_TRUE(image.save(QString::fromStdString((album / (std::to_string(i) + ".png")).string())));
  }
  const Outcome made =
      Zerrin(Folder() + "gif --folder '" + album.string() + "' '" + Out("album.gif").string() + "' --delay 20");
  ASSERT_EQ(made.status, 0) << made.out;
  const auto decoded = DecodeWithGiflib(ReadAll(Out("album.gif")));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->frames.size(), 3u);
  // The screen takes the first picture's width, 32, not the widest picture's 64.
  EXPECT_EQ(decoded->screenWidth, 32);
  // --delay 20 is written as the delay of every frame.
  for (const auto& frame : decoded->frames) EXPECT_EQ(frame.delay, 20);
  const auto screens = zerrin::gif::testing::ComposedColours(*decoded);
  // The last composed screen is entirely 0x0000FF, so nothing of the red or green pictures shows
  // through the blue one.
  EXPECT_TRUE(std::all_of(screens[2].begin(), screens[2].end(), [](std::uint32_t c) { return c == 0x0000FFu; }));
}

TEST_F(GifCliTest, RefusesWhatItCannotDo) {
  // Usage errors exit with 2: no arguments, no output file, zero frames, pendant 7, and --frames
  // together with a picture folder.
  EXPECT_EQ(Zerrin(Folder() + "gif").status, 2);
  EXPECT_EQ(Zerrin(Folder() + "gif a.xml").status, 2);
  EXPECT_EQ(Zerrin(Folder() + "gif a.xml out.gif --frames 0").status, 2);
  EXPECT_EQ(Zerrin(Folder() + "gif a.xml out.gif --pendant 7").status, 2);
  EXPECT_EQ(Zerrin(Folder() + "gif --folder x out.gif --frames 3").status, 2);
  // Failures after the arguments parse exit with 1: a missing picture folder, reported as not a
  // folder, or an empty one; neither run leaves x.gif behind.
  const Outcome missing = Zerrin(Folder() + "gif --folder '" + Out("none").string() + "' '" + Out("x.gif").string() + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("is not a folder"), std::string::npos) << missing.out;
  const fs::path empty = folder_.path() / "empty";
  fs::create_directories(empty);
  EXPECT_EQ(Zerrin(Folder() + "gif --folder '" + empty.string() + "' '" + Out("x.gif").string() + "'").status, 1);
  EXPECT_FALSE(fs::exists(Out("x.gif")));
}

}  // namespace
