// The update list as the dialog reads it: lines, kinds, code page, and which packages it offers.

#include "update/update_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/file_system_port.h"
#include "support/temp_folder.h"
#include "update/update_check.h"
#include "update/update_list_sample.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

using Entries = std::vector<std::u16string>;

class UpdateListTest : public ::testing::Test {
 protected:
  // Writes the list in the Chinese code page, as the update server keeps it.
  void WriteList(std::u16string_view text) {
    ASSERT_TRUE(CreateFolderPath(UpdateListPath(folder())));
    ASSERT_TRUE(WriteFileAtomic(UpdateListPath(folder()), EncodeText(text, CodePage::Ansi)));
  }
  Entries Rows() {
    Entries rows;
    for (const UpdateEntry& e : CheckForUpdates(files_, folder()).entries) rows.push_back(e.text);
    return rows;
  }
  const std::u16string& folder() const { return temp_.folder(); }

  test::TempFolder temp_{"zerrin_update_list"};
  LocalFileSystem files_;
};

using test::kUpdateList;

TEST_F(UpdateListTest, KindZeroIsOfferedOnlyWhileItsTargetIsMissingKindOneAlwaysOthersNever) {
  WriteList(kUpdateList);
  const fs::path target = temp_.path() / "IMG" / "背景" / "古风";
  const Entries both = {kDownloadPageEntry, u"IMG\\背景\\古风.zip", u"control\\Uni2Pinyin\\Uni2Pinyin.DAT"};
  const Entries alwaysOnly = {kDownloadPageEntry, u"control\\Uni2Pinyin\\Uni2Pinyin.DAT"};
  EXPECT_EQ(Rows(), both);

  fs::create_directories(target);  // the unpacked folder
  EXPECT_EQ(Rows(), alwaysOnly);
  fs::remove(target);
  ASSERT_TRUE(WriteFileAtomic(FromPath(target), "x"));  // a file of that name counts too
  EXPECT_EQ(Rows(), alwaysOnly);
  fs::remove(target);
  EXPECT_EQ(Rows(), both);

  const UpdateOffer offer = CheckForUpdates(files_, folder());
  EXPECT_EQ(offer.downloadPage, u"https://pan.example.cn/s/abc");
  EXPECT_EQ(ActionAt(offer, 0).kind, UpdateAction::Kind::OpenDownloadPage);
  EXPECT_EQ(ActionAt(offer, 0).target, u"https://pan.example.cn/s/abc");
  EXPECT_EQ(ActionAt(offer, 2).kind, UpdateAction::Kind::InstallPackage);
  EXPECT_EQ(ActionAt(offer, 2).target, u"control\\Uni2Pinyin\\Uni2Pinyin.DAT");
  EXPECT_EQ(ActionAt(offer, 3).kind, UpdateAction::Kind::None);
  EXPECT_EQ(ActionAt(offer, -1).kind, UpdateAction::Kind::None);
}

TEST_F(UpdateListTest, TwoLineListShowsOnlyTheDownloadPageAndNoListShowsNothingFound) {
  WriteList(u"1-2\nhttp://pan.example.cn/s/x\n");
  EXPECT_EQ(Rows(), Entries{kDownloadPageEntry});

  fs::remove(ToPath(UpdateListPath(folder())));
  EXPECT_EQ(Rows(), Entries{u"No updates found\nGeneric Application is up to date"});
  EXPECT_EQ(ActionAt(CheckForUpdates(files_, folder()), 0).kind, UpdateAction::Kind::None);
}

TEST(UpdateListParse, LinesFieldsAndKinds) {
  // GBK bytes of the list, with both line ends and a last line without one.
  const std::string bytes = EncodeText(
      u"v-1\n主页-备用\r\n"
      u" 1abc-书库\\说明.txt\n"  // kind: the number at the start of the field
      u"x-IMG\\a.zip\n"           // no number: kind 0
      u"1-IMG\\a-b.zip-ignored\n" // the path ends at the second "-"
      u"1\n"                      // no path
      u"-7-neg",
      CodePage::Ansi);
  const UpdateList list = ParseUpdateList(bytes);
  EXPECT_EQ(list.downloadPage, u"主页");
  ASSERT_EQ(list.packages.size(), 5u);
  const std::vector<std::pair<int, std::u16string>> expected = {
      {1, u"书库\\说明.txt"}, {0, u"IMG\\a.zip"}, {1, u"IMG\\a"}, {1, u""}, {0, u"7"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(list.packages[i].kind, expected[i].first) << i;
    EXPECT_EQ(list.packages[i].path, expected[i].second) << i;
  }
  EXPECT_TRUE(ParseUpdateList("").packages.empty());
  EXPECT_EQ(ParseUpdateList("only one line").downloadPage, u"");
}

TEST(UpdateListParse, UnsafeKindZeroPathIsOfferedWithoutLookingOutsideTheFolder) {
  test::TempFolder outer("zerrin_update_outer");
  fs::create_directory(outer.path() / "program");
  const std::u16string program = FromPath(outer.path() / "program") + u"/";
  // The escaping target exists, but outside: the check must not look there.
  ASSERT_TRUE(WriteFileAtomic(outer.File(u"escape"), "x"));
  LocalFileSystem files;
  UpdateList list;
  list.packages = {{0, u"..\\escape.zip"}, {1, u""}};
  EXPECT_EQ(OfferedPackages(list, files, program), Entries{u"..\\escape.zip"});
}

}  // namespace
}  // namespace zerrin
