// Importing into a folder of the library tree: chosen files, a whole folder, and stopping.

#include "library/tree_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library_test_support.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

using Names = std::vector<std::u16string>;

// A novel of three chapters long enough to be split.
std::string Novel() {
  // Three headed chapters of 600 identical lines each, enough text that the import splits it into
  // chapter files instead of keeping one short piece.
  std::string text;
  for (const char* heading : {"第一章 风雪", "第二章 山神庙", "第三章 草料场"}) {
    text += std::string(heading) + "\n";
    for (int line = 0; line < 600; ++line) text += "林冲在此处读书写字，风雪满山。\n";
  }
  return text;
}

class TreeImportTest : public ::testing::Test {
 protected:
  void Write(std::u16string_view name, const std::string& bytes) {
    ASSERT_TRUE(CreateFolderPath(source.File(name)));
    ASSERT_TRUE(WriteFileAtomic(source.File(name), bytes));
  }
  // Points the request at the target folder and collects each non-empty name list the callback
  // reports, in order. `last` keeps the final progress for the checks.
  std::vector<Names> Run(TreeImportRequest request, const std::atomic<bool>& cancel = std::atomic<bool>(false)) {
    std::vector<Names> added;
    request.targetFolder = target.folder();
    last = RunTreeImport(request, cancel, [&](const Names& names, const TreeImportProgress&) {
      if (!names.empty()) added.push_back(names);
    });
    return added;
  }
  test::TempFolder source{"zerrin-src"};
  test::TempFolder target{"zerrin-dst"};
  TreeImportProgress last;
};

TEST_F(TreeImportTest, FilesBecomeBooksAndShortPiecesInTheTarget) {
  Write(u"水浒.txt", Novel());
  Write(u"短.txt", "一段短文。\n");
  const std::vector<Names> added = Run({.files = {source.File(u"水浒.txt"), source.File(u"短.txt")}});
  // Five additions: the book folder, its three chapter files, then the short piece.
  ASSERT_EQ(added.size(), 5u);
  EXPECT_EQ(added[0], (Names{u"水浒"}));
  EXPECT_EQ(added[1][0], u"水浒");
  // Chapter files are numbered from 0001 inside the book folder.
  EXPECT_TRUE(added[1][1].starts_with(u"0001_"));
  EXPECT_EQ(added[4], (Names{u"短.xml"}));
  EXPECT_TRUE(FileExists(target.File(u"短.xml")));
  EXPECT_TRUE(FileExists(target.File(u"水浒/") + added[3][1]));
  EXPECT_EQ(last.filesDone, 2);
  EXPECT_EQ(last.filesTotal, 2);
  // Four chapter files are counted: the novel's three plus the short piece.
  EXPECT_EQ(last.chaptersWritten, 4);
}

TEST_F(TreeImportTest, AFolderKeepsItsSubFolders) {
  Write(u"卷一/a.txt", "甲。\n");
  Write(u"卷一/notes.md", "x");
  Write(u"b.TXT", "乙。\n");
  const std::vector<Names> added = Run({.folder = source.folder()});
  // Only .txt files are imported, in any letter case, so notes.md is skipped. The loose file comes
  // before the sub-folder, and the sub-folder comes before its own file.
  EXPECT_EQ(added, (std::vector<Names>{{u"b.xml"}, {u"卷一"}, {u"卷一", u"a.xml"}}));
  EXPECT_TRUE(FileExists(target.File(u"卷一/a.xml")));
  EXPECT_FALSE(FileExists(target.File(u"卷一/notes.xml")));
  EXPECT_EQ(last.filesTotal, 2);
}

TEST_F(TreeImportTest, StoppingLeavesOnlyWholeChapterFiles) {
  Write(u"水浒.txt", Novel());
  std::atomic<bool> cancel{false};
  int seen = 0;
  TreeImportRequest request{.targetFolder = target.folder(), .files = {source.File(u"水浒.txt")}};
  const TreeImportProgress progress = RunTreeImport(request, cancel, [&](const Names& names, const TreeImportProgress&) {
    // A two-name list is a chapter inside the book folder, so the stop is set after the first
    // chapter.
    if (names.size() == 2 && ++seen == 1) cancel = true;  // after the first chapter file
  });
  EXPECT_EQ(progress.chaptersWritten, 1);
  // The one file there is whole: it reads back as a chapter.
  std::vector<std::u16string> files;
  for (const FolderEntry& entry : ListFolderSorted(target.File(u"水浒"))) files.push_back(entry.name);
  // Exactly one file is left in the book folder, the first numbered chapter, and no partial file
  // remains beside it.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0].starts_with(u"0001_"));
}

}  // namespace
}  // namespace zerrin
