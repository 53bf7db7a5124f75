// Name rules, listings, navigation paths, imported-book lookup and save paths of the library.

#include <gtest/gtest.h>

#include "library/library_names.h"
#include "library/library_store.h"
#include "library_test_support.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

using test::TestProgramFolder;

// The number is -1, and the display is the whole name, when the part before the first "_" is
// empty, has a non-digit, or there is no "_" at all. The stored name rebuilds the prefix with four
// digits.
TEST(NumberPrefix, SplitsDigitsBeforeTheFirstUnderscore) {
  struct Row {
    const char* name;
    int number;
    const char* display;
    const char* stored;
  } rows[] = {
      {"0001_第一卷", 1, "第一卷", "0001_第一卷"},
      {"0012_风雪山神庙.xml", 12, "风雪山神庙.xml", "0012_风雪山神庙.xml"},
      {"12_a_b", 12, "a_b", "0012_a_b"},         // the stored name is rebuilt with four digits
      {"0000_类别", 0, "类别", "0000_类别"},
      {"_abc", -1, "_abc", "_abc"},               // empty number part
      {"12a_b", -1, "12a_b", "12a_b"},            // not all digits
      {"00001.xml", -1, "00001.xml", "00001.xml"},  // no "_" at all
      {"", -1, "", ""},
  };
  for (const Row& r : rows) {
    const NumberedName n = SplitNumberPrefix(W(r.name));
    EXPECT_EQ(n.number, r.number) << r.name;
    EXPECT_EQ(WideToUtf8(n.display), r.display) << r.name;
    EXPECT_EQ(WideToUtf8(StoredName(n)), r.stored) << r.name;
  }
}

// Exactly one ".txt" ending goes, in any case, together with any dots right before it. When
// nothing would be left, the file's own name is kept.
TEST(BookName, StripsTheTxtExtensionAndKeepsAUsableName) {
  struct Row {
    const char* path;
    const char* book;
  } rows[] = {
      {"/in/三国演义.txt", "三国演义"},
      {"/in/三国演义.TXT", "三国演义"},
      {"short.txt", "short"},    // letters of "txt" before the ending stay
      {"next.txt", "next"},
      {"prefix.txt", "prefix"},
      {"/in/text.txt", "text"},
      {"/in/x.txt", "x"},
      {"X.TXT", "X"},
      {"a.b.txt", "a.b"},        // only the last dot ends the name
      {"a.txt.txt", "a.txt"},    // exactly one ending goes
      {"a..txt", "a"},           // with the dots before it
      {"/in/Book.txt.", "Book.txt."},  // no ".txt" ending: the name stays whole
      {"/in/notes", "notes"},
      {"/in/.txt", ".txt"},      // nothing would be left: the file's name is used
      {"/in/..txt", "..txt"},
      {"三国.txt", "三国"},
  };
  for (const Row& r : rows) EXPECT_EQ(WideToUtf8(BookNameOfFile(W(r.path))), r.book) << r.path;
}

TEST(SafeNamePart, RemovesWhatCouldLeaveTheFolderOrFailAndCutsToTheByteLimit) {
  // Slashes, backslashes and : * ? " < > | are dropped while dots stay, so "a/../b" becomes the
  // single part "a..b".
  EXPECT_EQ(SafeNamePart(W("a/../b\\c:d*e?f\"g<h>i|j"), 200), W("a..bcdefghij"));
  // Control characters, NUL included, are removed.
  EXPECT_EQ(SafeNamePart(std::u16string(u"x\0y\ty\x1fz", 8), 200), u"xyyz");
  // Lone surrogates become U+FFFD.
  EXPECT_EQ(SafeNamePart(u"\xD800x\xDC00", 200), u"\uFFFDx\uFFFD");
  // Cut at the limit without splitting a character or a surrogate pair.
  EXPECT_EQ(SafeNamePart(W("风雪山神庙"), 7), W("风雪"));
  // The emoji takes 4 UTF-8 bytes, so "ab" plus the emoji is 6 bytes; a limit of 5 drops the emoji
  // whole rather than splitting its pair.
  EXPECT_EQ(SafeNamePart(u"ab\U0001F600", 5), u"ab");
  EXPECT_EQ(SafeNamePart(u"ab\U0001F600", 6), u"ab\U0001F600");
  EXPECT_TRUE(SafeNamePart(W("//::"), 200).empty());

  // 300 such characters are 900 UTF-8 bytes, yet the piece's file name must still fit
  // kMaxNameBytes and end in ".xml".
  const std::u16string longName(300, u'长');
  const std::u16string piece = ShortPieceFileName(longName);
  EXPECT_LE(WideToUtf8(piece).size(), kMaxNameBytes);
  EXPECT_EQ(piece.substr(piece.size() - 4), u".xml");
}

TEST(LibraryPath, JoinsTheRootAndFolderNames) {
  TestProgramFolder folder;
  const std::u16string desktop = u"/home/user/Desktop/";
  // An empty path joins to "". A first part of 藏书库 goes under the program folder, 桌面 maps to the
  // desktop argument, and an absolute first part is used as it stands.
  EXPECT_EQ(JoinLibraryPath(LibraryPath{}, folder.library(), desktop), u"");
  EXPECT_EQ(JoinLibraryPath(LibraryPath{u"藏书库"}, folder.library(), desktop), folder / u"藏书库");
  EXPECT_EQ(JoinLibraryPath(LibraryPath{u"藏书库", u"0001_第一卷", u"三国"}, folder.library(), desktop), folder / u"藏书库/0001_第一卷/三国");
  EXPECT_EQ(JoinLibraryPath(LibraryPath{u"桌面", u"小说"}, folder.library(), desktop), u"/home/user/Desktop/小说");
  EXPECT_EQ(JoinLibraryPath(LibraryPath{u"/media/usb", u"书"}, folder.library(), desktop), u"/media/usb/书");
}

class LibraryFolder : public ::testing::Test {
 protected:
  void Touch(std::u16string_view relative) {
    const std::u16string path = folder_ / relative;
    ASSERT_TRUE(CreateFolderPath(path));
    ASSERT_TRUE(WriteFileAtomic(path, "x"));
  }
  void MakeFolder(std::u16string_view relative) { ASSERT_TRUE(CreateFolderPath(folder_ / relative + u"/")); }

  TestProgramFolder folder_;
};

// Folders come first, then files whose ending matches in any case, each group sorted.
// ListChapterFiles takes only .xml files, and a missing folder lists nothing.
TEST_F(LibraryFolder, ListsFoldersThenMatchingFilesSortedAndEmptyWhenMissing) {
  MakeFolder(u"lib/0002_第二卷");
  MakeFolder(u"lib/0001_第一卷");
  Touch(u"lib/b.txt");
  Touch(u"lib/A.TXT");
  Touch(u"lib/notes.md");
  Touch(u"lib/0001_x.xml");

  const FolderListing listing = ListFolder(folder_ / u"lib", u".txt");
  EXPECT_EQ(listing.folders, (std::vector<std::u16string>{u"0001_第一卷", u"0002_第二卷"}));
  EXPECT_EQ(listing.files, (std::vector<std::u16string>{u"A.TXT", u"b.txt"}));
  EXPECT_EQ(ListChapterFiles(folder_ / u"lib"), std::vector<std::u16string>{u"0001_x.xml"});

  const FolderListing missing = ListFolder(folder_ / u"nothing", u".txt");
  EXPECT_TRUE(missing.folders.empty());
  EXPECT_TRUE(missing.files.empty());

  const auto entries = LibraryPageEntries(folder_ / u"lib");
  // Two folders and two text files make four entries; notes.md and 0001_x.xml are left out.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].display, u"第一卷");
  EXPECT_EQ(entries[0].number, 1);
  EXPECT_EQ(entries[0].name, u"0001_第一卷");  // what entering the folder pushes
  EXPECT_TRUE(entries[0].isFolder);
  EXPECT_EQ(entries[2].display, u"a.txt");  // file names are shown in lower case
  EXPECT_EQ(entries[2].name, u"A.TXT");
  EXPECT_FALSE(entries[2].isFolder);
}

// Only .xml files are listed. Each display drops the number prefix and the ending and is
// lower-cased; 00001.xml has no "_", so its number is -1. ContentsChapterPath maps every entry
// back to the file in its original case.
TEST_F(LibraryFolder, ContentsEntriesShowNumbersAndNamesAndOpenTheSameFile) {
  Touch(u"book/0012_风雪山神庙.xml");
  Touch(u"book/0003_Mail.xml");
  Touch(u"book/00001.xml");
  Touch(u"book/readme.txt");

  const std::u16string book = folder_ / u"book/";
  const auto entries = ContentsEntries(book);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].display, u"00001");
  EXPECT_EQ(entries[0].number, -1);
  EXPECT_EQ(entries[1].display, u"mail");
  EXPECT_EQ(entries[1].number, 3);
  EXPECT_EQ(entries[2].display, u"风雪山神庙");
  EXPECT_EQ(entries[2].number, 12);
  for (const LibraryEntry& e : entries) EXPECT_TRUE(FileExists(ContentsChapterPath(book, e))) << WideToUtf8(e.name);
  EXPECT_EQ(ContentsChapterPath(book, entries[1]), folder_ / u"book/0003_Mail.xml");
}

// A short piece under 短篇 wins over a book folder of the same name.
TEST_F(LibraryFolder, FindImportedBookLooksForTheShortPieceFirstThenTheBookFolder) {
  EXPECT_FALSE(FindImportedBook(folder_.library(), u"三国"));
  MakeFolder(u"藏书库/三国");
  auto book = FindImportedBook(folder_.library(), u"三国");
  ASSERT_TRUE(book);
  EXPECT_FALSE(book->isShortPiece);
  EXPECT_EQ(book->path, folder_ / u"藏书库/三国/");

  Touch(u"藏书库/短篇/三国.xml");
  book = FindImportedBook(folder_.library(), u"三国");
  ASSERT_TRUE(book);
  EXPECT_TRUE(book->isShortPiece);
  EXPECT_EQ(book->path, folder_ / u"藏书库/短篇/三国.xml");

  // Names that are not plain file names are never looked up (the library root is no book).
  EXPECT_FALSE(FindImportedBook(folder_.library(), u""));
  EXPECT_FALSE(FindImportedBook(folder_.library(), u".."));
  EXPECT_FALSE(FindImportedBook(folder_.library(), u"../藏书库"));
}

// A folder's first chapter is its lowest-sorted .xml file, and there is none when it has no
// chapters; a short piece is its own first chapter.
TEST_F(LibraryFolder, AnImportedTextStartsWithItsPieceOrItsFirstChapter) {
  MakeFolder(u"藏书库/三国");
  const ImportedBook book{folder_ / u"藏书库/三国/", false};
  EXPECT_FALSE(FirstChapterOf(book)) << "a book folder without chapters";
  Touch(u"藏书库/三国/0002_第二回.xml");
  Touch(u"藏书库/三国/0001_第一回.xml");
  Touch(u"藏书库/三国/notes.txt");
  EXPECT_EQ(FirstChapterOf(book), folder_ / u"藏书库/三国/0001_第一回.xml");
  const ImportedBook piece{folder_ / u"藏书库/短篇/三国.xml", true};
  EXPECT_EQ(FirstChapterOf(piece), piece.path);
}

// A folder target becomes the stored name plus ".xml" and needs its folders created. A short-piece
// file path is kept unchanged and creates no folders. NewChapterStoredName turns number -1 into 1,
// and an empty or fully stripped name into 默认.
TEST(ChapterSave, PathsFollowTheCurrentFolderAndTheStoredName) {
  ChapterSaveTarget t = ChapterSavePath(u"/lib/三国/", u"0003_风雪");
  EXPECT_EQ(t.path, u"/lib/三国/0003_风雪.xml");
  EXPECT_TRUE(t.createFolders);
  t = ChapterSavePath(u"/lib/短篇/狂人日记.xml", u"0001_x");
  EXPECT_EQ(t.path, u"/lib/短篇/狂人日记.xml");
  EXPECT_FALSE(t.createFolders);

  EXPECT_EQ(NewChapterStoredName(12, W("山神庙")), W("0012_山神庙"));
  EXPECT_EQ(NewChapterStoredName(-1, u""), W("0001_默认"));
  EXPECT_EQ(NewChapterStoredName(2, W("a/../b")), W("0002_a..b"));
  EXPECT_EQ(NewChapterStoredName(2, W("//")), W("0002_默认"));
}

// A .txt entry, in any case, opens 藏书库/<book>/ under the program folder; a folder entry gives back
// the third argument unchanged.
TEST(ContentsFolder, ATxtEntryOpensItsImportedBook) {
  TestProgramFolder folder;
  EXPECT_EQ(ContentsFolderFor(folder.library(), W("三国演义.txt"), u"/x"), folder / u"藏书库/三国演义/");
  EXPECT_EQ(ContentsFolderFor(folder.library(), W("prefix.TXT"), u"/x"), folder / u"藏书库/prefix/");
  EXPECT_EQ(ContentsFolderFor(folder.library(), W("0001_第一卷"), u"/x/y"), u"/x/y");
}

}  // namespace
}  // namespace zerrin
