// `zerrin render` end to end: screens of a short story at the window size, one by number
// or all of them, and the requests it cannot honour.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/wide_string.h"
#include "run_zerrin.h"
#include "support/generated_story.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

using zerrin::test::Outcome;
using zerrin::test::Zerrin;

// Width and height from a PNG's header; 0 x 0 when the file is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // Bytes 1 to 3 of a PNG signature spell PNG; a file shorter than 24 bytes or with other bytes
  // there gives 0 x 0.
  if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  // Reads a big-endian 32-bit value; the IHDR chunk puts the width at byte 16 and the height at
  // byte 20, so bytes 00 00 03 E8 give 1000.
  auto be = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {be(16), be(20)};
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // About 6,000 characters: a short text, kept whole in the library's 短篇 folder.
    const fs::path story = folder_.path() / "story.txt";
    std::ofstream(story, std::ios::binary) << zerrin::WideToUtf8(zerrin::test::GeneratedStory(6000));
    const Outcome imported = Zerrin(Folder() + "import '" + story.string() + "'");
    ASSERT_EQ(imported.status, 0) << imported.out;
    // Stored already quoted and without a trailing space, so each command adds its own spacing
    // around it.
    chapter_ = "'" + (folder_.path() / "藏书库" / "短篇" / "story.xml").string() + "'";
  }
  std::string Folder() const { return "--folder '" + folder_.path().string() + "' "; }
  std::string Out(const std::string& name) const { return (folder_.path() / name).string(); }

  zerrin::test::TempFolder folder_{"zerrin_render"};
  std::string chapter_;
};

TEST_F(RenderTest, ScreensAtTheWindowSizeOneByNumberOrAll) {
  // Without --page the first screen is drawn at the default 1000 x 1050.
  const Outcome first = Zerrin(Folder() + "render " + chapter_ + " '" + Out("first.png") + "'");
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(PngSize(Out("first.png")), std::make_pair(1000, 1050));
  int screens = 0;
  // Reads the total N from the "screen 1 of N" that the command prints.
  ASSERT_EQ(std::sscanf(first.out.c_str() + first.out.find("screen 1 of "), "screen 1 of %d", &screens), 1) << first.out;
  EXPECT_GE(screens, 5) << "about 6,000 characters do not fit one screen";

  // One screen past the last is a failure (1), not a usage error, and writes no file.
  const Outcome past = Zerrin(Folder() + "render " + chapter_ + " '" + Out("past.png") + "' --page " +
                              std::to_string(screens + 1));
  EXPECT_EQ(past.status, 1) << past.out;
  EXPECT_FALSE(fs::exists(Out("past.png")));
  // --width and --height set the picture size; here they are applied to screen 2.
  const Outcome small = Zerrin(Folder() + "render " + chapter_ + " '" + Out("small.png") + "' --page 2 --width 800 --height 600");
  ASSERT_EQ(small.status, 0) << small.out;
  EXPECT_EQ(PngSize(Out("small.png")), std::make_pair(800, 600));

  // --all takes a folder instead of a file and writes one PNG per screen.
  const Outcome all = Zerrin(Folder() + "render " + chapter_ + " --all '" + Out("all") + "'");
  ASSERT_EQ(all.status, 0) << all.out;
  EXPECT_NE(all.out.find(std::to_string(screens) + " screens"), std::string::npos) << all.out;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(Out("all"))) {
    ++files;
    EXPECT_EQ(PngSize(entry.path()), std::make_pair(1000, 1050)) << entry.path();
  }
  EXPECT_EQ(files, screens);
  // Screen files are numbered from 0001 with four digits.
  EXPECT_TRUE(fs::exists(Out("all") + "/0001.png"));
  // The screens differ: each shows its own part of the story.
  std::ifstream a(Out("all") + "/0001.png", std::ios::binary), b(Out("all") + "/0002.png", std::ios::binary);
  // Compares the full bytes of the first two screens.
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

// The chapter face of the settings file is the face the screens are drawn in, as in the window.
TEST_F(RenderTest, DrawsInTheFaceOfTheSettingsFile) {
  const Outcome plain = Zerrin(Folder() + "render " + chapter_ + " '" + Out("default.png") + "'");
  ASSERT_EQ(plain.status, 0) << plain.out;
  fs::create_directories(folder_.path() / "control");
  // "宋体" (a Song face) in place of the default Kai face.
  const std::u16string ini = u"\uFEFF[FontName]\r\nFontName=宋体\r\n";
  // Writes the UTF-16 text with its leading BOM and CRLF line ends; the byte count is twice the
  // number of char16_t units.
  std::ofstream(folder_.path() / "control" / "preSet.ini", std::ios::binary)
      .write(reinterpret_cast<const char*>(ini.data()), static_cast<std::streamsize>(ini.size() * 2));
  const Outcome song = Zerrin(Folder() + "render " + chapter_ + " '" + Out("song.png") + "'");
  ASSERT_EQ(song.status, 0) << song.out;
  std::ifstream a(Out("default.png"), std::ios::binary), b(Out("song.png"), std::ios::binary);
  // Both pictures come from the same chapter at the same size, so differing bytes show that the
  // face in preSet.ini changed the drawing.
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(RenderTest, RequestsThatCannotBeHonouredSaySoAndFail) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  } cases[] = {
      {" --page 999 ", 1, "there is no screen 999"},
      {" --width 50 ", 2, "usage"},
      {" --page 0 ", 2, "usage"},
      {" --sideways ", 2, "usage"},
  };
  // Each case must give its status and message: a screen past the end fails with 1, while width
  // 50, page 0 and an unknown flag are usage errors.
  for (const Case& c : cases) {
    const Outcome run = Zerrin(Folder() + "render " + chapter_ + " '" + Out("x.png") + "'" + c.args);
    EXPECT_EQ(run.status, c.status) << c.args << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << run.out;
  }
  const fs::path text = folder_.path() / "plain.txt";
  std::ofstream(text) << "not a chapter";
  // A file that is not chapter XML fails with 1 and leaves no PNG behind.
  const Outcome notChapter = Zerrin(Folder() + "render '" + text.string() + "' '" + Out("y.png") + "'");
  EXPECT_EQ(notChapter.status, 1);
  EXPECT_NE(notChapter.out.find("is not a chapter file"), std::string::npos) << notChapter.out;
  EXPECT_FALSE(fs::exists(Out("y.png")));
}

TEST_F(RenderTest, ListScreensOfTheLibraryAFolderAndABook) {
  // The short story imported in SetUp lies in the library's "短篇" folder.
  const Outcome library = Zerrin(Folder() + "render --screen library '" + Out("library.png") + "'");
  ASSERT_EQ(library.status, 0) << library.out;
  EXPECT_EQ(PngSize(Out("library.png")), (std::pair<int, int>{1000, 1050}));

  const std::string shorts = "'" + (folder_.path() / "藏书库" / "短篇").string() + "' ";
  // Given a folder, the library screen draws that folder instead, here at 800 x 600.
  const Outcome folder = Zerrin(Folder() + "render --screen library " + shorts + "'" + Out("folder.png") +
                                "' --width 800 --height 600");
  ASSERT_EQ(folder.status, 0) << folder.out;
  EXPECT_EQ(PngSize(Out("folder.png")), (std::pair<int, int>{800, 600}));
  const Outcome contents =
      Zerrin(Folder() + "render --screen contents " + shorts + "'" + Out("contents.png") + "' --height 600");
  ASSERT_EQ(contents.status, 0) << contents.out;
  EXPECT_EQ(PngSize(Out("contents.png")), (std::pair<int, int>{1000, 600}));

  struct Case {
    std::string args;
    int status;
    const char* says;
  } cases[] = {
      {"--screen contents '" + Out("c.png") + "'", 2, "usage"},
      {"--screen shelf '" + Out("c.png") + "'", 2, "usage"},
      {"--screen library --vertical '" + Out("c.png") + "'", 2, "usage"},
      {"--screen library '" + Out("nowhere") + "' '" + Out("c.png") + "'", 1, "is not a folder"},
  };
  // contents without a folder, an unknown screen name and --vertical with library are usage errors
  // (2); a folder that does not exist fails with 1.
  for (const Case& c : cases) {
    const Outcome run = Zerrin(Folder() + "render " + c.args);
    EXPECT_EQ(run.status, c.status) << c.args << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << run.out;
  }
  // None of these cases wrote c.png.
  EXPECT_FALSE(fs::exists(Out("c.png")));
}

}  // namespace
