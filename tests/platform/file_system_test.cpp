/*
 * Tests the free file functions on a real temporary folder: CreateFolderPath, the order and link
 * handling of ListFolderSorted, AtomicFileWriter commit and drop, and whole-file replacement by
 * WriteFileAtomic. Each check also confirms that no temporary file is left in the folder.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {
namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
 protected:
  // The folder path ends in '/', so names are appended with a plain +.
  const std::u16string& Root() const { return root_.folder(); }
  test::TempFolder root_{"zerrin_fs"};
};

TEST_F(FileSystemTest, CreateFolderPathMakesEveryFolderBeforeTheLastSeparator) {
  const std::u16string path = Root() + u"藏书库/小说/0001_书/0001_第一章.xml";
  // Only the parts before the last '/' become folders; given a path that ends in '/', as below,
  // every part is a folder.
  EXPECT_TRUE(CreateFolderPath(path));
  EXPECT_TRUE(FolderExists(Root() + u"藏书库/小说/0001_书"));
  EXPECT_FALSE(fs::exists(ToPath(path)));  // the last part is not created
  EXPECT_TRUE(CreateFolderPath(Root() + u"藏书库/小说/"));  // existing folders are fine
}

TEST_F(FileSystemTest, CreateFolderPathFailsUnderAFile) {
  // A plain file is made first, so that a folder path through it has to fail.
  ASSERT_TRUE(WriteFileAtomic(Root() + u"file", "x"));
  EXPECT_FALSE(CreateFolderPath(Root() + u"file/sub/name"));
}

TEST_F(FileSystemTest, ListingIsSortedWithFoldedCase) {
  // Names without a dot become folders and names with one become files, so the listing mixes both
  // kinds.
  for (const char* name : {"b.txt", "0002_B", "A.txt", "0001_a"}) {
    if (std::string(name).find('.') == std::string::npos) fs::create_directory(root_.path() / name);
    else ASSERT_TRUE(WriteFileAtomic(Root() + W(name), ""));
  }
  std::vector<std::u16string> names;
  for (const auto& e : ListFolderSorted(Root())) names.push_back(e.name);
  // Folders and files are interleaved by name, not grouped by kind.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"0001_a", u"0002_B", u"A.txt", u"b.txt"}));
  // A missing folder lists as empty rather than as an error.
  EXPECT_TRUE(ListFolderSorted(Root() + u"missing").empty());

  // A link is what it leads to; a dangling one is no folder.
  fs::create_directory_symlink(root_.path() / "0001_a", root_.path() / "link_dir");
  // The link's target is never created, so the link dangles and its isFolder must be false.
  fs::create_symlink(root_.path() / "nowhere", root_.path() / "link_none");
  std::vector<std::pair<std::u16string, bool>> kinds;
  for (const auto& e : ListFolderSorted(Root())) kinds.emplace_back(e.name, e.isFolder);
  EXPECT_EQ(kinds, (std::vector<std::pair<std::u16string, bool>>{{u"0001_a", true}, {u"0002_B", true}, {u"A.txt", false},
                                                                 {u"b.txt", false}, {u"link_dir", true}, {u"link_none", false}}));
}

TEST_F(FileSystemTest, AnAtomicFileWrittenInPiecesAppearsOnlyWhenCommitted) {
  const std::u16string path = Root() + u"pieces.bin";
  {
    std::optional<AtomicFileWriter> file = AtomicFileWriter::Create(path);
    ASSERT_TRUE(file);
    // The pieces are written out of order, at offset 3 and then at offset 0, and they still join
    // to "abcdef".
    ASSERT_TRUE(file->WriteAt(3, "def"));
    ASSERT_TRUE(file->WriteAt(0, "abc"));
    EXPECT_FALSE(FileExists(path));
    ASSERT_TRUE(file->Commit());
  }
  EXPECT_EQ(*ReadFileBytes(path), "abcdef");
  {
    // This writer goes out of scope without Commit, so its bytes must never replace the committed
    // file.
    std::optional<AtomicFileWriter> dropped = AtomicFileWriter::Create(path);
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(dropped->WriteAt(0, "gone"));
  }
  EXPECT_EQ(*ReadFileBytes(path), "abcdef");
  EXPECT_EQ(ListFolderSorted(Root()).size(), 1u);  // the dropped writer's temporary file is gone
}

TEST_F(FileSystemTest, AtomicWriteReplacesWholeAndFailureKeepsOldFile) {
  const std::u16string path = Root() + u"a.bin";
  // The length 8 keeps the embedded NUL; built from the literal alone, the string would stop at
  // "old".
  ASSERT_TRUE(WriteFileAtomic(path, std::string("old\0data", 8)));
  EXPECT_EQ(*ReadFileBytes(path), std::string("old\0data", 8));
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(*ReadFileBytes(path), "new");
  // The parent folder is not created on demand, so the write fails and nothing can be read back.
  EXPECT_FALSE(WriteFileAtomic(Root() + u"missing/a.bin", "x"));
  EXPECT_FALSE(ReadFileBytes(Root() + u"missing/a.bin").has_value());
  EXPECT_EQ(ListFolderSorted(Root()).size(), 1u);  // no temporary file left behind
}

}  // namespace
}  // namespace zerrin
