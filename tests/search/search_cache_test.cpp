// The derived search cache: it changes no result, whatever state it is in, and it never serves
// a chapter whose file changed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "document/imported_chapter.h"
#include "platform/file_system.h"
#include "platform/mapped_file.h"
#include "platform/wide_string.h"
#include "search/library_search.h"
#include "search/search_cache.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

namespace fs = std::filesystem;

// An hour ago: long enough for the cache to take a file.
fs::file_time_type Settled(int secondsLater = 0) {
  // Now minus an hour, shifted by secondsLater, used to set the files' last-write times.
  return fs::file_time_type::clock::now() - std::chrono::hours(1) + std::chrono::seconds(secondsLater);
}

// The same shape of library as the search tests, with every file dated an hour back and one
// chapter whose end is cut off, so every search reports an error for it.
class SearchCacheTest : public ::testing::Test {
 protected:
  void Chapter(std::u16string_view relative, std::u16string_view text, fs::file_time_type time = Settled()) {
    const std::u16string path = library_ + u"/" + std::u16string(relative);
    ASSERT_TRUE(CreateFolderPath(path));
    ASSERT_TRUE(WriteImportedChapter(path, text));
    // The time is set after the write, which would otherwise leave it at now.
    fs::last_write_time(ToPath(path), time);
  }
  void SetUp() override {
    Chapter(u"书甲/0001_一.xml", u"远处，青山绿水间有人家。\n春眠不觉晓，处处闻啼鸟。");
    Chapter(u"书甲/0002_二.xml", u"青山依旧在，几度夕阳红。\n春风又绿江南岸，明月何时照我还。");
    Chapter(u"书乙/卷一/0001_三.xml", u"花间一壶酒，独酌无相亲。\n举杯邀明月，青山对影成三人。");
    Chapter(u"书乙/0002_四.xml", u"无关的一章，什么也没有。");
    // Damaged: the search reports it and uses what could be read, with or without the cache.
    Chapter(u"书乙/0003_五.xml", u"青山一道同云雨，明月何曾是两乡。\n风吹草低见牛羊。");
    const std::u16string damaged = library_ + u"/书乙/0003_五.xml";
    const std::string whole = *ReadFileBytes(damaged);
    // Dropping the last three bytes damages the file; the write gives it a fresh time, so the next
    // line dates it back again.
    ASSERT_TRUE(WriteFileAtomic(damaged, whole.substr(0, whole.size() - 3)));
    fs::last_write_time(ToPath(damaged), Settled());
  }

  // Cached by default; cached=false gives the reference outcome that cached runs are compared
  // with.
  LibrarySearchOutcome Search(const SearchQuery& query, bool cached = true) {
    SearchOptions options;
    options.threads = 2;
    if (cached) options.cacheFolder = cache_;
    return SearchChapters(query, ListSearchChapters(library_), options);
  }
  // What the result files would hold, and which chapters gave errors.
  static std::string Outcome(const SearchQuery& query, const LibrarySearchOutcome& outcome) {
    // Joining names, texts and errors into one string lets a single comparison cover results and
    // errors alike.
    std::string out;
    for (const ResultFile& f : ComposeResultFiles(query, outcome.results, ResultHeader::Dialog))
      out += WideToUtf8(f.name + u"\n" + f.text);
    for (const ChapterError& e : outcome.errors) out += "error " + WideToUtf8(e.path + u" " + e.error.message) + "\n";
    return out;
  }
  // The number of walked chapters, the damaged one included: what a fully warm cache serves.
  int Chapters() const { return static_cast<int>(ListSearchChapters(library_).size()); }

  test::TempFolder folder_{"search_cache"};
  std::u16string library_ = folder_.File(u"藏书库");
  // The cache folder is only named here; the searches create it.
  std::u16string cache_ = folder_.File(u"control/SearchCache");
};

// One query per kind, two paragraph forms, and one that finds nothing; kQueries must stay equal to
// this table's size.
const SearchQuery& Query(int i) {
  static const SearchQuery queries[] = {
      {u"青山", SearchKind::Word},          {u"春风", SearchKind::Acrostic},   {u"明月", SearchKind::Sentence},
      {u"青山,明月,2", SearchKind::Paragraph}, {u"青山,牛羊", SearchKind::Paragraph}, {u"沧海", SearchKind::Word},
  };
  return queries[i];
}
constexpr int kQueries = 6;

TEST_F(SearchCacheTest, EveryKindFindsTheSameWithoutTheCacheColdWarmAndAfterItIsDeleted) {
  for (int q = 0; q < kQueries; ++q) {
    const SearchQuery& query = Query(q);
    SCOPED_TRACE(WideToUtf8(query.text));
    // Each query starts without a cache, so its cold run really is cold.
    fs::remove_all(ToPath(cache_));
    const std::string expected = Outcome(query, Search(query, false));
    // Even 沧海, which finds nothing, reports the damaged chapter.
    EXPECT_NE(expected.find("error"), std::string::npos);  // the damaged chapter is reported

    const LibrarySearchOutcome cold = Search(query);
    EXPECT_EQ(cold.chaptersFromCache, 0);
    EXPECT_EQ(Outcome(query, cold), expected);
    const LibrarySearchOutcome warm = Search(query);
    // The damaged chapter is served from the cache too, and its error still appears, since the
    // outcome equals the uncached one.
    EXPECT_EQ(warm.chaptersFromCache, Chapters());
    EXPECT_EQ(Outcome(query, warm), expected);

    fs::remove_all(ToPath(cache_));
    const LibrarySearchOutcome rebuilt = Search(query);
    EXPECT_EQ(rebuilt.chaptersFromCache, 0);
    EXPECT_EQ(Outcome(query, rebuilt), expected);
    EXPECT_EQ(Search(query).chaptersFromCache, Chapters());
  }
}

TEST_F(SearchCacheTest, TheResultFilesWrittenWithTheCacheAreByteIdentical) {
  const SearchQuery query(u"青山", SearchKind::Sentence);
  auto written = [&](bool cached) {
    SearchOptions options;
    if (cached) options.cacheFolder = cache_;
    Result<FolderSearchOutcome> run = SearchFolder(library_, query, options);
    EXPECT_TRUE(run.ok());
    std::string bytes;
    // Names and bytes of every file written; an unreadable file shows as "?", which cannot match
    // the plain run.
    for (const FolderEntry& e : ListFolderSorted(run->resultFolder))
      bytes += WideToUtf8(e.name) + "\n" + ReadFileBytes(run->resultFolder + e.name).value_or("?");
    return bytes;
  };
  const std::string plain = written(false);
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(written(true), plain);  // builds the cache
  EXPECT_EQ(written(true), plain);  // from the cache
  EXPECT_EQ(written(false), plain);
}

TEST_F(SearchCacheTest, AChangedChapterIsReadAgain) {
  // 绿水 and 白云 are both two characters, so the first change keeps the size and only the time
  // differs; the second keeps the time with a longer text.
  struct Change {
    const char* what;
    std::u16string text;
    int secondsLater;
  };
  // The first chapter holds "远处，青山绿水间有人家。" in its first line.
  const Change changes[] = {
      {"same size, new time", u"远处，青山白云间有人家。\n春眠不觉晓，处处闻啼鸟。", 1},
      {"new size, same time", u"远处，青山白云间有两户人家。\n春眠不觉晓，处处闻啼鸟。", 0},
      {"new size, new time", u"青山", 5},
  };
  const SearchQuery query(u"青山", SearchKind::Word);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Each change starts from the original text dated 100 s before Settled(), so every shifted
    // time still lies in the past.
    const fs::file_time_type before = Settled(-100);
    Chapter(u"书甲/0001_一.xml", u"远处，青山绿水间有人家。\n春眠不觉晓，处处闻啼鸟。", before);
    // The first search refills the cache for the restored chapter; the second must take every
    // chapter from it.
    Search(query);
    ASSERT_EQ(Search(query).chaptersFromCache, Chapters());

    Chapter(u"书甲/0001_一.xml", change.text, before + std::chrono::seconds(change.secondsLater));
    const LibrarySearchOutcome after = Search(query);
    // Only the changed chapter is read again; with secondsLater 0 only its size reveals the
    // change.
    EXPECT_EQ(after.chaptersFromCache, Chapters() - 1);
    EXPECT_EQ(Outcome(query, after), Outcome(query, Search(query, false)));
    EXPECT_EQ(Search(query).chaptersFromCache, Chapters());  // cached again, as changed
  }
}

// A file written moments ago may change again within the same tick of its file system's clock,
// keeping its time and size; the cache takes it only once its time is safely in the past.
TEST_F(SearchCacheTest, AFreshlyWrittenChapterIsNotCachedYet) {
  // Dated now, this chapter is too fresh for the cache to take.
  Chapter(u"书甲/0009_新.xml", u"青山新写", fs::file_time_type::clock::now());
  const SearchQuery query(u"青山", SearchKind::Word);
  Search(query);
  const LibrarySearchOutcome again = Search(query);
  // Even on the second search that one chapter is read from disk.
  EXPECT_EQ(again.chaptersFromCache, Chapters() - 1);
  EXPECT_EQ(Outcome(query, again), Outcome(query, Search(query, false)));
}

TEST_F(SearchCacheTest, ADamagedOrForeignCacheIsIgnoredAndRebuilt) {
  // The first cache file whose name starts with "seg-", or an empty path when there is none.
  auto segment = [&] {
    for (const FolderEntry& e : ListFolderSorted(cache_))
      if (e.name.starts_with(u"seg-")) return cache_ + u"/" + e.name;
    return std::u16string();
  };
  // An absent file reads as empty; the changed bytes go back with an atomic write.
  auto edit = [](const std::u16string& path, const std::function<void(std::string&)>& change) {
    std::string bytes = ReadFileBytes(path).value_or("");
    change(bytes);
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
  };
  struct Damage {
    const char* what;
    std::function<void()> apply;
    bool allLost;  // every record becomes unusable
  };
  const std::u16string index = SearchCacheIndexPath(cache_);
  // Changes to the index, or to a segment's size or header, lose every record; a change in the
  // last record's text loses only that chapter.
  const Damage damages[] = {
      {"index cut short", [&] { edit(index, [](std::string& b) { b.resize(b.size() / 2); }); }, true},
      {"index byte changed", [&] { edit(index, [](std::string& b) { b[b.size() / 3] ^= 0x20; }); }, true},
      {"index empty", [&] { edit(index, [](std::string& b) { b.clear(); }); }, true},
      {"index foreign", [&] { edit(index, [](std::string& b) { b = "[Settings]\nkey=value\n"; }); }, true},
      {"segment gone", [&] { RemoveFile(segment()); }, true},
      {"segment cut short", [&] { edit(segment(), [](std::string& b) { b.resize(b.size() - 8); }); }, true},
      {"segment header foreign", [&] { edit(segment(), [](std::string& b) { b[9] ^= 1; }); }, true},
      // A changed code unit in the text of the last record only.
      {"segment text changed", [&] { edit(segment(), [](std::string& b) { b[b.size() - 6] ^= 1; }); }, false},
      {"index replaced by a folder", [&] {
         RemoveFile(index);
         // A folder at the index path keeps the cache from writing its index, so the rebuild check
         // below is skipped.
         fs::create_directory(ToPath(index));
       }, true},
  };
  // Queries 0 and 3: one word kind and one paragraph kind.
  for (int q : {0, 3}) {
    const SearchQuery& query = Query(q);
    const std::string expected = Outcome(query, Search(query, false));
    for (const Damage& damage : damages) {
      SCOPED_TRACE(damage.what);
      // Each damage starts from a fresh cache, built by the next search.
      fs::remove_all(ToPath(cache_));
      Search(query);
      ASSERT_FALSE(segment().empty());
      damage.apply();
      const LibrarySearchOutcome damaged = Search(query);
      EXPECT_EQ(Outcome(query, damaged), expected);
      // A changed last record costs one chapter, so Chapters() - 1 come from the cache.
      EXPECT_EQ(damaged.chaptersFromCache, damage.allLost ? 0 : Chapters() - 1);
      if (fs::is_directory(ToPath(index))) continue;  // nothing can be written there
      // After the damaged run the cache is whole again and serves every chapter.
      const LibrarySearchOutcome again = Search(query);
      EXPECT_EQ(again.chaptersFromCache, Chapters());
      EXPECT_EQ(Outcome(query, again), expected);
    }
  }
}

TEST_F(SearchCacheTest, SearchesAtOnceAgreeAndLeaveAUsableCache) {
  for (int i = 0; i < 30; ++i) Chapter(Format(u"书丙/%04d_章.xml", i), Format(u"第%d回，青山%d处。明月在。", i, i % 7));
  std::vector<std::string> expected;
  for (int q = 0; q < kQueries; ++q) expected.push_back(Outcome(Query(q), Search(Query(q), false)));
  std::vector<std::string> got(4 * kQueries);
  {
    // The jthreads join when this block ends, so every slot of got is filled before it is read.
    std::vector<std::jthread> searches;
    for (int t = 0; t < 4; ++t)
      searches.emplace_back([&, t] {
        // Each thread writes only its own slots, t * kQueries + q, while all of them share one
        // cache folder.
        for (int q = 0; q < kQueries; ++q) got[t * kQueries + q] = Outcome(Query(q), Search(Query(q)));
      });
  }
  // i % kQueries maps a slot back to its query.
  for (int i = 0; i < 4 * kQueries; ++i) EXPECT_EQ(got[i], expected[i % kQueries]) << i;
  // After the concurrent runs the cache still serves every chapter.
  EXPECT_EQ(Search(Query(0)).chaptersFromCache, Chapters());
}

}  // namespace
}  // namespace zerrin
