/*
 * Tests LocalFileSystem and two test doubles. Before each test the fixture puts a file 章.xml
 * holding "old" and an empty folder 文件夹 into a temporary folder. Failing operations must each
 * report a specific ErrorCode and leave that file untouched, and rename must replace an existing
 * target. FaultyFileSystem refuses only the paths that contain chosen text. TestEnvironment hands
 * out fakes together with a real, empty program folder.
 */
#include "platform/file_system_port.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/faulty_file_system.h"
#include "support/temp_folder.h"
#include "support/test_environment.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

class LocalFileSystemTest : public ::testing::Test {
 protected:
  // Every test starts from this state; ASSERT_TRUE ends the test at once if the baseline file
  // cannot be written.
  void SetUp() override {
    ASSERT_TRUE(files_.WriteFile(root_.File(u"章.xml"), "old"));
    fs::create_directory(root_.path() / "文件夹");
  }
  // Builds a full path under the temporary folder, so tests name only the leaf.
  std::u16string At(std::u16string_view name) const { return root_.File(name); }

  test::TempFolder root_{"zerrin_fsport"};
  LocalFileSystem files_;
};

TEST_F(LocalFileSystemTest, ErrorsCarryTheirCode) {
  // Each operation runs while the array is built, in the listed order, before any status is
  // checked; none of them may succeed, or later cases would see a changed folder.
  const struct {
    const char* name;
    Status status;
    ErrorCode code;
  } cases[] = {
      {"write into a missing folder", files_.WriteFile(At(u"无/章.xml"), "x"), ErrorCode::WriteFailed},
      {"create under a file", files_.CreateFolderPath(At(u"章.xml/sub/x")), ErrorCode::WriteFailed},
      {"remove a missing file", files_.RemoveFile(At(u"无.xml")), ErrorCode::NotFound},
      {"remove a folder", files_.RemoveFile(At(u"文件夹")), ErrorCode::Refused},
      {"rename a missing file", files_.Rename(At(u"无.xml"), At(u"新.xml")), ErrorCode::NotFound},
      {"rename into a missing folder", files_.Rename(At(u"章.xml"), At(u"无/新.xml")), ErrorCode::WriteFailed},
  };
  for (const auto& c : cases) {
    // ASSERT_FALSE stops at the first case that succeeded, so error() below is read only from a
    // failed status.
    ASSERT_FALSE(c.status) << c.name;
    EXPECT_EQ(c.status.error().code, c.code) << c.name;
  }
  EXPECT_EQ(files_.ReadFile(At(u"无.xml")).error().code, ErrorCode::NotFound);
  // A folder read as a file is Unreadable, which is distinct from NotFound for a missing path.
  EXPECT_EQ(files_.ReadFile(At(u"文件夹")).error().code, ErrorCode::Unreadable);
  EXPECT_EQ(*files_.ReadFile(At(u"章.xml")), "old");  // nothing above touched it
}

TEST_F(LocalFileSystemTest, RenameReplacesAndRemoveDeletes) {
  ASSERT_TRUE(files_.WriteFile(At(u"新.xml"), "new"));
  // Renaming onto the existing 章.xml replaces its content: "old" becomes "new", and the source
  // name is gone.
  ASSERT_TRUE(files_.Rename(At(u"新.xml"), At(u"章.xml")));
  EXPECT_EQ(*files_.ReadFile(At(u"章.xml")), "new");
  EXPECT_FALSE(files_.FileExists(At(u"新.xml")));
  ASSERT_TRUE(files_.RemoveFile(At(u"章.xml")));
  EXPECT_FALSE(files_.FileExists(At(u"章.xml")));
  // Removing a file leaves its sibling folder in place.
  EXPECT_TRUE(files_.FolderExists(At(u"文件夹")));
}

TEST_F(LocalFileSystemTest, FaultyFileSystemFailsOnlyTheChosenPaths) {
  test::FaultyFileSystem faulty;
  // Failures match by substring of the path: any write whose path contains 章, and any read whose
  // path contains 坏.
  faulty.FailWritesContaining(u"章");
  faulty.FailReadsContaining(u"坏");
  EXPECT_EQ(faulty.WriteFile(At(u"章.xml"), "new").error().code, ErrorCode::WriteFailed);
  // Remove and rename count as writes to 章.xml, so both are refused too.
  EXPECT_FALSE(faulty.RemoveFile(At(u"章.xml")));
  EXPECT_FALSE(faulty.Rename(At(u"章.xml"), At(u"别.xml")));
  EXPECT_EQ(*faulty.ReadFile(At(u"章.xml")), "old");  // refused writes touched nothing

  // The write to 坏.xml passes because only reads are set to fail for 坏.
  ASSERT_TRUE(faulty.WriteFile(At(u"坏.xml"), "x"));
  EXPECT_EQ(faulty.ReadFile(At(u"坏.xml")).error().code, ErrorCode::Unreadable);
  // An empty pattern turns read failures off again, so the same file reads back.
  faulty.FailReadsContaining({});
  EXPECT_EQ(*faulty.ReadFile(At(u"坏.xml")), "x");
}

TEST(TestEnvironmentTest, HandsOutItsFakesAndAFreshProgramFolder) {
  test::TestEnvironment t;
  Environment& env = t.env();
  // programFolder ends in '/', so file names are appended with a plain +.
  EXPECT_EQ(env.programFolder.back(), u'/');
  EXPECT_TRUE(env.files.FolderExists(env.programFolder));
  EXPECT_TRUE(env.files.ListFolder(env.programFolder).empty());
  ASSERT_TRUE(env.files.WriteFile(env.programFolder + u"bookmark.txt", "x"));
  // The free FileExists looks at the disk, which shows that env.files wrote a real file.
  EXPECT_TRUE(FileExists(t.programFolder() + u"bookmark.txt"));  // real files under the folder

  env.clock.SleepFor(1500);
  // The fake clock reports the requested total through SleptMilliseconds.
  EXPECT_EQ(t.clock().SleptMilliseconds(), 1500);
  env.clipboard.SetHtml(u"<b>书</b>", u"书");
  EXPECT_EQ(t.clipboard().html(), u"<b>书</b>");
  EXPECT_TRUE(env.speech.Speak(u"你好"));
  EXPECT_EQ(t.speech().spoken(), std::vector<std::u16string>{u"你好"});
}

}  // namespace
}  // namespace zerrin
