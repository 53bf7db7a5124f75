// The recent-folder list and the bookmark store, both on a real program folder.

#include <gtest/gtest.h>

#include "app/bookmark_store.h"
#include "app/recent_folders.h"
#include "platform/code_page.h"
#include "platform/message_box.h"
#include "platform/wide_string.h"
#include "program_folder.h"

namespace zerrin {
namespace {

class RecentFoldersTest : public testing::ProgramFolderTest {
 protected:
  // Copies only the first count() entries. The list's entries can hold unused slots: four slots
  // are written even when the list is empty, as seen below.
  std::vector<std::u16string> Entries(const CMruFile& mru) const {
    return {mru.list().entries.begin(), mru.list().entries.begin() + mru.count()};
  }
};

TEST_F(RecentFoldersTest, NewestFirstAtMostFourAndRereadAfterARestart) {
  CMruFile mru(IniPath());
  // Five folders go into a list that holds four. The newest comes first and /A falls off the end.
  for (const char16_t* folder : {u"/A", u"/B", u"/C", u"/D", u"/E"}) mru.AddRecentFolder(folder);
  EXPECT_EQ(Entries(mru), (std::vector<std::u16string>{u"/E", u"/D", u"/C", u"/B"}));
  // Adding /B again moves it to the front instead of adding a duplicate, so /C becomes the last
  // entry.
  mru.AddRecentFolder(u"/B");
  EXPECT_EQ(Entries(mru), (std::vector<std::u16string>{u"/B", u"/E", u"/D", u"/C"}));
  EXPECT_NE(ReadIni().find(u"[Mru File]\r\nFileNum=4\r\n1=/B\r\n2=/E\r\n3=/D\r\n4=/C"), std::u16string::npos) << WideToUtf8(ReadIni());

  // The list comes back at the next start.
  EXPECT_EQ(CMruFile(IniPath()).list(), mru.list());

  // The same folder again writes nothing.
  ASSERT_TRUE(WriteFileAtomic(IniPath(), "\xFF\xFE"));
  // The file has just been cut to its mark alone, so any write would show. Re-adding the folder
  // that is already first leaves the file empty.
  mru.AddRecentFolder(u"/B");
  EXPECT_EQ(ReadIni(), u"");

  mru.ClearRecentFolders();
  EXPECT_EQ(mru.count(), 0);
  // Clearing writes FileNum=0 and blanks all four numbered slots, instead of removing the keys.
  EXPECT_NE(ReadIni().find(u"FileNum=0\r\n1=\r\n2=\r\n3=\r\n4="), std::u16string::npos);
  EXPECT_EQ(CMruFile(IniPath()).count(), 0);
}

TEST_F(RecentFoldersTest, AStartWithoutTheSectionOrWithABadCountIsEmptyOrCut) {
  EXPECT_EQ(CMruFile(IniPath()).count(), 0);
  // FileNum claims nine entries but only keys 1 and 2 exist. The list is cut to the two present.
  WriteIni(u"[Mru File]\r\nFileNum=9\r\n1=/x\r\n2=/y\r\n");
  CMruFile mru(IniPath());
  EXPECT_EQ(Entries(mru), (std::vector<std::u16string>{u"/x", u"/y"}));
}

// Builds the bytes of a UTF-16LE file with its FF FE mark, in the form the bookmark store reads
// and writes.
std::string Utf16File(std::u16string_view text) { return "\xFF\xFE" + EncodeText(text, CodePage::Utf16LE); }

class BookmarksTest : public testing::ProgramFolderTest {
 protected:
  std::u16string Path() const { return BookmarkPath(Folder()); }
  RecordingMessageBox messages;
};

TEST_F(BookmarksTest, ReadDropsListsWithoutBookmarksAndWritesTheRestBack) {
  // The input has several odd lines. "stray|1" comes before any list header. a.xml claims seven
  // bookmarks but has two. The line with extra bars is read as 二 at -4. b.xml has no bookmark
  // lines. Only a.xml survives, and saving rewrites its count as 2.
  ASSERT_TRUE(WriteFileAtomic(Path(), Utf16File(u"stray|1\r\na.xml*7\r\n第三章|1532\r\n||二|-4|9\r\nb.xml*1\r\n")));
  BookmarkStore store(Path(), messages);
  const std::vector<BookmarkList> expected = {{u"a.xml", {{u"第三章", 1532}, {u"二", -4}}}};
  EXPECT_EQ(store.lists(), expected);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFileBytes(Path()), Utf16File(u"a.xml*2\r\n第三章|1532\r\n二|-4\r\n"));
  EXPECT_EQ(BookmarkStore(Path(), messages).lists(), expected);
  EXPECT_TRUE(messages.entries().empty());
}

TEST(BookmarkParse, NamesAndPositionsFollowTheLineRules) {
  // No "|": the whole line is the name, carriage return included, at 0. A number that does not
  // start the text is 0.
  EXPECT_EQ(ParseBookmarks(u"f*1\r\nname\r\nx|abc\r\n"),
            (std::vector<BookmarkList>{{u"f", {{u"name\r", 0}, {u"x", 0}}}}));
  // Empty text gives no lists at all.
  EXPECT_TRUE(ParseBookmarks(u"").empty());
}

TEST_F(BookmarksTest, MissingFileIsEmptyAndCreatedRejectedFileIsKept) {
  {
    // The file does not exist yet, so the store starts empty. Saving then creates a file that
    // holds only the mark.
    BookmarkStore store(Path(), messages);
    EXPECT_TRUE(store.lists().empty());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFileBytes(Path()), std::string("\xFF\xFE"));
  }
  // These bytes lack the FF FE mark, so the store rejects them. It reports kBookmarkNotUnicode
  // once and holds no lists.
  const std::string ansi = "a.xml*1\r\nmark|3\r\n";
  ASSERT_TRUE(WriteFileAtomic(Path(), ansi));
  BookmarkStore store(Path(), messages);
  EXPECT_TRUE(store.rejected());
  EXPECT_TRUE(store.lists().empty());
  ASSERT_EQ(messages.entries().size(), 1u);
  EXPECT_EQ(messages.entries()[0].text, kBookmarkNotUnicode);
  // Saving a rejected store still succeeds but leaves the file's bytes as they were. Without this,
  // the user's file would be overwritten by an empty list.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(ReadFileBytes(Path()), ansi);
}

}  // namespace
}  // namespace zerrin
