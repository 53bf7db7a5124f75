// The result files: headers, splitting, acrostic series, names, and writing them so that the
// results of an earlier search are replaced only by a complete new set.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "search/chapter_units.h"
#include "search/result_files.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

namespace fs = std::filesystem;

// `count` distinct results of `length` characters each.
ResultSet Distinct(int count, int length) {
  ResultSet set;
  for (int i = 0; i < count; ++i) {
    std::u16string text = Utf8ToWide(std::to_string(i));
    text.resize(static_cast<std::size_t>(length), u'字');
    set.Add(text);
  }
  return set;
}

int Lines(std::u16string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), u'\n')); }

struct SplitCase {
  const char* name;
  SearchKind kind;
  int count;
  int length;
  std::vector<int> resultsPerFile;  // the first file's count excludes its header line
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, FilesAndNumbers) {
  const SplitCase& c = GetParam();
  SearchResults results;
  const bool words = c.kind == SearchKind::Word;
  (words ? results.words : results.others) = Distinct(c.count, c.length);
  const std::vector<ResultFile> files = ComposeResultFiles(SearchQuery(u"青山", c.kind), results, ResultHeader::Dialog);
  ASSERT_EQ(files.size(), c.resultsPerFile.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::u16string expectedName = files.size() == 1 ? u"青山_000.xml" : Format(u"青山_%03d.xml", int(i + 1));
    EXPECT_EQ(WideToUtf8(files[i].name), WideToUtf8(expectedName));
    EXPECT_EQ(Lines(files[i].text) - (i == 0 ? 1 : 0), c.resultsPerFile[i]) << i;
    EXPECT_EQ(files[i].text.back(), u'\n');
  }
  const std::u16string header = words ? Format(u"共找到：%d  个\n", c.count) : Format(u"共找到：%d 个\n", c.count);
  EXPECT_EQ(WideToUtf8(files[0].text.substr(0, header.size())), WideToUtf8(header));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    ::testing::Values(
        // 10-character lines reach 2,001 characters only when fewer than 100 results are left.
        SplitCase{"Words250Short", SearchKind::Word, 250, 10, {250}},
        SplitCase{"Words250", SearchKind::Word, 250, 20, {95, 155}},
        SplitCase{"Words400Short", SearchKind::Word, 400, 10, {181, 219}},
        // The header (11) and ten 199-character lines make exactly 2,001: that file is full.
        SplitCase{"WordsExactly2001", SearchKind::Word, 200, 198, {10, 11, 11, 11, 11, 11, 11, 11, 11, 102}},
        SplitCase{"Sentences", SearchKind::Sentence, 30, 499, {10, 20}},
        SplitCase{"SentencesTenLeftStayTogether", SearchKind::Sentence, 20, 499, {20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultFiles, AcrosticWritesOneSeriesPerCharacterWithTheHeaderFirst) {
  SearchResults results;
  results.words.Add(u"风起云涌", 1);
  results.words.Add(u"春眠不觉晓", 0);
  results.words.Add(u"风吹草低", 1);
  std::vector<ResultFile> files = ComposeResultFiles(SearchQuery(u"春风", SearchKind::Acrostic), results, ResultHeader::Dialog);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(WideToUtf8(files[0].name), "春_000.xml");
  EXPECT_EQ(WideToUtf8(files[0].text), "共找到：3  个\n春眠不觉晓\n");
  EXPECT_EQ(WideToUtf8(files[1].name), "风_000.xml");
  EXPECT_EQ(WideToUtf8(files[1].text), "风起云涌\n风吹草低\n");

  // A character without lines still gets its file, the header alone when it is the first.
  SearchResults onlyWind;
  onlyWind.words.Add(u"风起云涌", 1);
  onlyWind.words.Add(u"风吹草低", 1);
  files = ComposeResultFiles(SearchQuery(u"夏风秋", SearchKind::Acrostic), onlyWind, ResultHeader::View);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(WideToUtf8(files[0].name), "夏_000.xml");
  EXPECT_EQ(WideToUtf8(files[0].text), "共找到 藏头诗：2  个\n");
  EXPECT_EQ(WideToUtf8(files[1].name), "风_000.xml");
  EXPECT_EQ(WideToUtf8(files[1].text), "风起云涌\n风吹草低\n");
  EXPECT_EQ(WideToUtf8(files[2].name), "秋_000.xml");
  EXPECT_EQ(WideToUtf8(files[2].text), "");
}

TEST(ResultFiles, TextsOfTheSystem) {
  EXPECT_EQ(WideToUtf8(ResultHeaderLine(ResultHeader::View, SearchKind::Paragraph, 0, 7)), "共找到 段：7  个\n");
  EXPECT_EQ(WideToUtf8(ResultHeaderLine(ResultHeader::View, SearchKind::Word, 4, 0)), "共找到 词：4  个\n");
  EXPECT_EQ(WideToUtf8(ElapsedTimeText(0)), "共用时 0时  0 分 0秒  ");
  EXPECT_EQ(WideToUtf8(ElapsedTimeText(25 * 3600 + 61)), "共用时 1时  1 分 1秒  ");
  EXPECT_TRUE(ComposeResultFiles(SearchQuery(u"x", SearchKind::Word), SearchResults{}, ResultHeader::Dialog).empty());
}

TEST(ResultFiles, NamesStayInsideTheirFolder) {
  EXPECT_EQ(WideToUtf8(ResultName(u"青山")), "青山");
  EXPECT_EQ(WideToUtf8(ResultName(u"../青/山")), "..青山");
  EXPECT_EQ(WideToUtf8(ResultName(u"..")), "默认");
  EXPECT_EQ(WideToUtf8(ResultName(u"a\u0001/\\:*?\"<>|")), "a");
  EXPECT_EQ(WideToUtf8(ResultName(u"///")), "默认");
  const std::string cut = WideToUtf8(ResultName(std::u16string(300, u'长')));
  EXPECT_LE(cut.size() + std::string("_000.xml").size(), 200u);
  EXPECT_GT(cut.size(), 150u);
  EXPECT_EQ(WideToUtf8(ResultFolder(u"/lib/书", SearchQuery(u"a/b", SearchKind::Sentence))), "/lib/书/0000_类别/ab/句/");
  // The word kinds file under the word searched, the paragraph kind under the whole text.
  EXPECT_EQ(WideToUtf8(ResultFolder(u"/lib", SearchQuery(u"青山,绿水", SearchKind::Word))), "/lib/0000_类别/青山/词/");
  EXPECT_EQ(WideToUtf8(ResultFolder(u"/lib", SearchQuery(u"青山,绿水", SearchKind::Paragraph))), "/lib/0000_类别/青山,绿水/段/");
}

std::vector<std::string> FilesIn(const std::u16string& folder) {
  std::vector<std::string> names;
  for (const FolderEntry& e : ListFolderSorted(folder)) names.push_back(WideToUtf8(e.name));
  return names;
}

TEST(ResultFiles, ANewSearchReplacesTheEarlierResultsOnlyWhenWrittenWhole) {
  test::TempFolder folder("results");
  const SearchQuery query(u"青山", SearchKind::Word);
  const std::u16string scope = folder.File(u"书");
  ASSERT_TRUE(CreateFolderPath(scope + u"/"));

  Result<std::u16string> first = WriteResultFiles(scope, query, {{u"青山_001.xml", u"共找到：2  个\n甲\n"}, {u"青山_002.xml", u"乙\n"}});
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(WideToUtf8(*first), WideToUtf8(scope + u"/0000_类别/青山/词/"));
  EXPECT_EQ(FilesIn(*first), (std::vector<std::string>{"青山_001.xml", "青山_002.xml"}));
  Result<ChapterUnits> units = ReadChapterUnits(*first + u"青山_001.xml");
  ASSERT_TRUE(units.ok());
  EXPECT_EQ(units->Units(), (std::vector<std::u16string>{u"\n共找到：2  个", u"\n甲"}));

  // A file that cannot be written: the earlier results stay as they were, nothing is left over.
  const Result<std::u16string> failed =
      WriteResultFiles(scope, query, {{u"青山_000.xml", u"丙\n"}, {u"no/such/青山.xml", u"丁\n"}});
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().code, ErrorCode::WriteFailed);
  EXPECT_EQ(FilesIn(*first), (std::vector<std::string>{"青山_001.xml", "青山_002.xml"}));
  EXPECT_EQ(FilesIn(scope + u"/0000_类别/青山"), std::vector<std::string>{"词"});

  Result<std::u16string> second = WriteResultFiles(scope, query, {{u"青山_000.xml", u"共找到：1  个\n丙\n"}});
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(FilesIn(*second), std::vector<std::string>{"青山_000.xml"});
  EXPECT_EQ(FilesIn(scope + u"/0000_类别/青山"), std::vector<std::string>{"词"});
  // Another kind of the same text sits beside it.
  ASSERT_TRUE(WriteResultFiles(scope, SearchQuery(u"青山", SearchKind::Sentence), {{u"青山_000.xml", u"x\n"}}).ok());
  EXPECT_EQ(FilesIn(scope + u"/0000_类别/青山"), (std::vector<std::string>{"句", "词"}));
}

}  // namespace
}  // namespace zerrin
