// `zerrin search`, `zerrin count` and `zerrin pinyin` end to end in a fresh program folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_zerrin.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

using zerrin::test::Outcome;
using zerrin::test::Zerrin;

// Each test gets its own temporary program folder. SetUp imports one two-chapter book into it
// through the real executable, so every test starts from the library that import builds there.
class SearchCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path book = folder_.path() / "山水.txt";
    // Lines of Latin filler make the text long enough to be a book of chapters, not a short piece.
    std::string filler;
    // Each filler line is 60 'x' plus a newline. With 200 lines per chapter that is 12,000 x,
    // which the count test below adds to its total.
    for (int i = 0; i < 200; ++i) filler += std::string(60, 'x') + "\n";
    std::ofstream(book, std::ios::binary) << "第1章 远山\n远处，青山绿水间有人家。\n春眠不觉晓，处处闻啼鸟。\n" << filler
                                          << "第2章 明月\n举杯邀明月，青山对影成三人。\n" << filler;
    // If the import fails, the ASSERT stops the test here, so it does not go on to report result
    // files that were never there to be written.
    ASSERT_EQ(Zerrin(Folder() + "import '" + book.string() + "'").status, 0);
  }
  // The trailing space lets callers append the subcommand directly. The path is single-quoted
  // because Zerrin hands the whole line to the shell.
  std::string Folder() const { return "--folder '" + folder_.path().string() + "' "; }
  // The library that import creates under the program folder; the tests look up chapter files and
  // result folders here.
  fs::path Library() const { return folder_.path() / "藏书库"; }

  zerrin::test::TempFolder folder_{"zerrin_search_cli"};
};

TEST_F(SearchCliTest, WritesTheResultFilesIntoTheLibrary) {
  const Outcome run = Zerrin(Folder() + "search 青山");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("1 result files written"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("共用时 0时  0 分 "), std::string::npos) << run.out;
  // A library-wide result sits under the category folder, then the search word, then 词, in a file
  // numbered from 000.
  const fs::path result = Library() / "0000_类别" / "青山" / "词" / "青山_000.xml";
  ASSERT_TRUE(fs::exists(result)) << run.out;
  const Outcome cat = Zerrin(Folder() + "cat '" + result.string() + "'");
  // There are two matches, one from each chapter. Each printed match is the clause holding the
  // word, without its surrounding punctuation.
  EXPECT_EQ(cat.out, "共找到：2  个\n青山绿水间有人家\n青山对影成三人\n");

  // A search of one book writes into the book; a chapter file stands for its book.
  const fs::path chapter = Library() / "山水" / "0002_第2章 明月.xml";
  // The acrostic search on 春举 writes one result file for each of the two characters, as the two
  // checks below show.
  const Outcome acrostic = Zerrin(Folder() + "search 春举 --kind acrostic '" + chapter.string() + "'");
  EXPECT_EQ(acrostic.status, 0) << acrostic.out;
  EXPECT_TRUE(fs::exists(Library() / "山水" / "0000_类别" / "春举" / "藏头诗" / "春_000.xml"));
  EXPECT_TRUE(fs::exists(Library() / "山水" / "0000_类别" / "春举" / "藏头诗" / "举_000.xml"));
}

TEST_F(SearchCliTest, PrintShowsTheLinesAndWritesNothing) {
  // Passing false drops standard error, so the output can be compared exactly. The paragraph kind
  // prints the whole paragraph with its punctuation, after a blank line.
  const Outcome run = Zerrin(Folder() + "search 举杯,花,1 --kind paragraph --print", false);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "共找到：1 个\n\n举杯邀明月，青山对影成三人。\n");
  const Outcome sentence = Zerrin(Folder() + "search --print --kind sentence 不觉", false);
  EXPECT_EQ(sentence.out, "共找到：1 个\n春眠不觉晓，处处闻啼鸟\n");
  // With --print nothing goes to disk, so the category folder must not appear.
  EXPECT_FALSE(fs::exists(Library() / "0000_类别"));

  const Outcome none = Zerrin(Folder() + "search 沧海");
  EXPECT_EQ(none.status, 0);
  // rfind with a start of 0 is a starts-with test. A search with no hit still exits 0 and creates
  // no folder.
  EXPECT_EQ(none.out.rfind("书中无此信息\n", 0), 0u) << none.out;
  EXPECT_FALSE(fs::exists(Library() / "0000_类别"));

  // The articles kind lists the chapter files that hold the word: only chapter 2 does, so no name
  // starting 0001_ may appear.
  const Outcome articles = Zerrin(Folder() + "search 举杯 --kind articles", false);
  EXPECT_NE(articles.out.find("0002_第2章 明月.xml\n"), std::string::npos) << articles.out;
  EXPECT_EQ(articles.out.find("0001_"), std::string::npos) << articles.out;
}

TEST_F(SearchCliTest, BadUsageAndAnUnreadableChapter) {
  // Usage errors (a missing word or an unknown kind) exit 2, while a target path that does not
  // exist exits 1.
  EXPECT_EQ(Zerrin(Folder() + "search").status, 2);
  EXPECT_EQ(Zerrin(Folder() + "search 青山 --kind poem").status, 2);
  EXPECT_EQ(Zerrin(Folder() + "search 青山 '" + (folder_.path() / "nowhere").string() + "'").status, 1);

  // A dangling symlink named like a chapter file makes one chapter unreadable. The search still
  // prints matches from the other chapters, but it exits 1 and names the bad file.
  fs::create_symlink(folder_.path() / "gone", Library() / "山水" / "0003_坏.xml");
  const Outcome run = Zerrin(Folder() + "search 青山 --print");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("0003_坏.xml: 文件不存在或正在使用中"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("青山绿水间有人家\n"), std::string::npos) << run.out;
}

TEST_F(SearchCliTest, CountAndPinyin) {
  const Outcome count = Zerrin(Folder() + "count '" + (Library() / "山水" / "0001_第1章 远山.xml").string() + "'");
  EXPECT_EQ(count.status, 0);
  // 第1章 远山 (4 Han, 5 characters), two lines of 10 Han and 12 characters each, 12,000 x.
  EXPECT_EQ(count.out, "han characters: 24\ncharacters: 12029\n");
  // count with no file is a usage error.
  EXPECT_EQ(Zerrin(Folder() + "count").status, 2);

  // ASCII text passes through unchanged and needs no table.
  const Outcome ascii = Zerrin(Folder() + "pinyin Blog2024", false);
  EXPECT_EQ(ascii.out, "Blog2024\n");
  const fs::path table = fs::path(ZERRIN_PROGRAM_DIR) / "control" / "Uni2Pinyin" / "Uni2Pinyin.DAT";
  if (!fs::exists(table)) GTEST_SKIP() << "no pinyin table in the build's program folder";
  fs::create_directories(folder_.path() / "control" / "Uni2Pinyin");
  // Zerrin reads the table from the folder given by --folder, so the build's copy is placed into
  // the test's own control directory.
  fs::copy_file(table, folder_.path() / "control" / "Uni2Pinyin" / "Uni2Pinyin.DAT");
  const Outcome chinese = Zerrin(Folder() + "pinyin 中国", false);
  EXPECT_EQ(chinese.status, 0);
  EXPECT_EQ(chinese.out, "zhongguo\n");
}

}  // namespace
