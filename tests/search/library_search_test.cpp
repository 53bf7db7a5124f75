// The search over a library folder: the walk, unreadable chapters, the thread pool, and the
// whole road from a selected folder to the result files on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/chapter_file.h"
#include "document/imported_chapter.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "search/chapter_units.h"
#include "search/library_search.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

namespace fs = std::filesystem;

// Builds a library of three chapters in two books, plus a chapter-like file under 书乙/0000_类别 and a
// .txt file, both holding 青山, so the tests can show that neither is walked or searched.
class LibrarySearchTest : public ::testing::Test {
 protected:
  // Creates the folders on the way and writes an imported chapter; an ASSERT here leaves only this
  // helper, so the calling test keeps running after a failed write.
  void Chapter(std::u16string_view relative, std::u16string_view text) {
    const std::u16string path = library_ + u"/" + std::u16string(relative);
    ASSERT_TRUE(CreateFolderPath(path));
    ASSERT_TRUE(WriteImportedChapter(path, text));
  }
  void SetUp() override {
    Chapter(u"书甲/0001_一.xml", u"远处，青山绿水间有人家。\n春眠不觉晓，处处闻啼鸟。");
    Chapter(u"书甲/0002_二.xml", u"青山依旧在，几度夕阳红。");
    Chapter(u"书乙/卷一/0001_三.xml", u"花间一壶酒，独酌无相亲。\n举杯邀明月，青山对影成三人。");
    Chapter(u"书乙/0000_类别/青山/词/青山_000.xml", u"青山不在结果里");
    Chapter(u"书乙/note.txt", u"青山不是章节");
  }

  // folder_ is declared first because library_'s initializer uses it and members are built in
  // declaration order.
  test::TempFolder folder_{"search"};
  std::u16string library_ = folder_.File(u"藏书库");
};

TEST_F(LibrarySearchTest, WalkAndScope) {
  std::vector<std::string> names;
  // Cutting the library prefix leaves relative names; the expected order puts 书乙 before 书甲, as
  // U+4E59 sorts before U+7532, and leaves out 0000_类别 and note.txt.
  for (const std::u16string& p : ListSearchChapters(library_)) names.push_back(WideToUtf8(p.substr(library_.size())));
  EXPECT_EQ(names, (std::vector<std::string>{"/书乙/卷一/0001_三.xml", "/书甲/0001_一.xml", "/书甲/0002_二.xml"}));
  // The second argument caps how many chapters are listed.
  EXPECT_EQ(ListSearchChapters(library_, 2).size(), 2u);
  // A chapter's scope is its book folder; a path inside 0000_类别 rises to the book above it, and a
  // trailing slash is dropped.
  EXPECT_EQ(WideToUtf8(SearchScope(library_ + u"/书甲/0002_二.xml")), WideToUtf8(library_ + u"/书甲"));
  EXPECT_EQ(WideToUtf8(SearchScope(library_ + u"/书乙/0000_类别/")), WideToUtf8(library_ + u"/书乙"));
  EXPECT_EQ(WideToUtf8(SearchScope(library_ + u"/书乙/")), WideToUtf8(library_ + u"/书乙"));
}

TEST_F(LibrarySearchTest, AnUnreadableChapterIsReportedOnceAndTheSearchGoesOn) {
  // The link points at a path that does not exist but ends in .xml, so the walk lists it while
  // opening it fails.
  fs::create_symlink(ToPath(library_ + u"/missing"), ToPath(library_ + u"/书甲/0003_坏.xml"));
  int calls = 0, lastDone = 0, lastTotal = 0;
  SearchOptions options;
  options.threads = 3;
  // The comma operator does the three updates in one statement; progress is expected once per
  // chapter, the broken one included.
  options.progress = [&](int done, int total) { ++calls, lastDone = done, lastTotal = total; };
  const LibrarySearchOutcome outcome =
      SearchChapters(SearchQuery(u"青山", SearchKind::Word), ListSearchChapters(library_), options);
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_EQ(WideToUtf8(outcome.errors[0].path), WideToUtf8(library_ + u"/书甲/0003_坏.xml"));
  EXPECT_EQ(WideToUtf8(outcome.errors[0].error.message), WideToUtf8(kCannotOpenChapter));
  // Four: the three readable chapters and the broken link.
  EXPECT_EQ(outcome.chaptersSearched, 4);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(lastDone, 4);
  EXPECT_EQ(lastTotal, 4);
  std::vector<std::string> found;
  for (const auto& e : outcome.results.words.entries()) found.push_back(WideToUtf8(e.text));
  // The words come in walk order, 书乙 then 书甲, even with three threads.
  EXPECT_EQ(found, (std::vector<std::string>{"青山对影成三人", "青山绿水间有人家", "青山依旧在"}));
}

TEST_F(LibrarySearchTest, TheResultsDoNotDependOnTheThreads) {
  // %04d names keep the walk order equal to i; each chapter yields one sentence.
  for (int i = 0; i < 40; ++i) Chapter(Format(u"书丙/%04d_章.xml", i), Format(u"第%d回，青山%d处。青山在。", i, i % 7));
  const SearchQuery query(u"青山", SearchKind::Sentence);
  const std::vector<std::u16string> chapters = ListSearchChapters(library_);
  SearchOptions one, many;
  one.threads = 1;
  many.threads = 4;
  const auto a = ComposeResultFiles(query, SearchChapters(query, chapters, one).results, ResultHeader::Dialog);
  const auto b = ComposeResultFiles(query, SearchChapters(query, chapters, many).results, ResultHeader::Dialog);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].name == b[i].name && a[i].text == b[i].text) << i;
  // And they are the right ones: each chapter's sentence in the order of the walk (书丙, 书乙,
  // 书甲), then the fixture's three.
  ASSERT_EQ(a.size(), 1u);
  // 43 is the 40 new sentences plus the fixture's three; this kind's header has one space before
  // 个, while the word kind has two, as the folder search test shows.
  std::u16string expected = u"共找到：43 个\n";
  for (int i = 0; i < 40; ++i) expected += Format(u"第%d回，青山%d处。青山在\n", i, i % 7);
  expected += u"举杯邀明月，青山对影成三人\n远处，青山绿水间有人家\n青山依旧在，几度夕阳红\n";
  EXPECT_EQ(WideToUtf8(a[0].text), WideToUtf8(expected));
}

TEST_F(LibrarySearchTest, SearchFolderWritesIntoTheScopeAndARepeatReplacesIt) {
  const SearchQuery query(u"青山", SearchKind::Word);
  // A chapter path is turned into its scope, 书甲, and the results are written beneath it.
  Result<FolderSearchOutcome> run = SearchFolder(library_ + u"/书甲/0001_一.xml", query);
  ASSERT_TRUE(run.ok());
  EXPECT_EQ(WideToUtf8(run->resultFolder), WideToUtf8(library_ + u"/书甲/0000_类别/青山/词/"));
  ASSERT_EQ(run->files.size(), 1u);
  // Two results, one from each chapter of 书甲; a single file gets the number _000.
  EXPECT_EQ(WideToUtf8(run->files[0].text), "共找到：2  个\n青山绿水间有人家\n青山依旧在\n");
  ASSERT_TRUE(FileExists(run->resultFolder + u"青山_000.xml"));

  // The chapter changes; the same search again leaves only the new results.
  Chapter(u"书甲/0002_二.xml", u"青山隐隐水迢迢。");
  run = SearchFolder(library_ + u"/书甲", query);
  ASSERT_TRUE(run.ok());
  // One entry only: the rerun left nothing of the first run beside its new file.
  const std::vector<FolderEntry> entries = ListFolderSorted(run->resultFolder);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(WideToUtf8(run->files[0].text), "共找到：2  个\n青山绿水间有人家\n青山隐隐水迢迢\n");
  // What is on disk is the new result, readable as a chapter.
  Result<ChapterUnits> written = ReadChapterUnits(run->resultFolder + u"青山_000.xml");
  ASSERT_TRUE(written.ok());
  // Each result line reads back as one unit beginning with its newline.
  EXPECT_EQ(written->Units(), (std::vector<std::u16string>{u"\n共找到：2  个", u"\n青山绿水间有人家", u"\n青山隐隐水迢迢"}));
}

TEST_F(LibrarySearchTest, NothingFoundWritesNothing) {
  Result<FolderSearchOutcome> run = SearchFolder(library_, SearchQuery(u"沧海", SearchKind::Word));
  ASSERT_TRUE(run.ok());
  EXPECT_TRUE(run->search.results.empty());
  EXPECT_TRUE(run->files.empty());
  // With no result, not even the 0000_类别 folder is made.
  EXPECT_FALSE(FolderExists(library_ + u"/0000_类别"));
}

TEST_F(LibrarySearchTest, ASearchTextThatIsNoFileNameStillSearchesAndStaysInside) {
  // The text splits into the words ../../青山 and 明月 with a count of 1, so either word is enough.
  Result<FolderSearchOutcome> run = SearchFolder(library_, SearchQuery(u"../../青山,明月,1", SearchKind::Paragraph));
  ASSERT_TRUE(run.ok());
  EXPECT_EQ(run->search.results.others.size(), 1);  // 举杯邀明月… holds 明月
  // The slashes are dropped from the name, so its dots cannot climb out of 0000_类别.
  EXPECT_EQ(WideToUtf8(run->resultFolder), WideToUtf8(library_ + u"/0000_类别/....青山,明月,1/段/"));
  EXPECT_TRUE(FileExists(run->resultFolder + u"....青山,明月,1_000.xml"));
  EXPECT_EQ(ListFolderSorted(folder_.folder()).size(), 1u);  // nothing beside the library
}

TEST_F(LibrarySearchTest, ArticlesHoldTheTextIgnoringAsciiCase) {
  Chapter(u"书丁/0001_英.xml", u"Hello World");
  Chapter(u"0001_根.xml", u"hello root");  // not below a sub-folder
  std::vector<std::string> found;
  // The match ignores ASCII case, and the chapter lying directly in the library is not listed.
  for (const std::u16string& p : FindArticles(library_, u"HELLO")) found.push_back(WideToUtf8(p.substr(library_.size())));
  EXPECT_EQ(found, std::vector<std::string>{"/书丁/0001_英.xml"});
}

}  // namespace
}  // namespace zerrin
