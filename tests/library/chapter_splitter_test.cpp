// Splitting a decoded novel into chapter files: headings, the fallbacks, long chapters, short
// texts, and inputs that must merely be survived.

#include "library/chapter_splitter.h"
#include "library/txt_decode.h"

#include <gtest/gtest.h>

#include "library_test_support.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

using test::Filler;
using test::RangeSink;
using test::Utf8Names;
using Names = std::vector<std::string>;

std::u16string_view From(std::u16string_view text, std::u16string_view marker, std::size_t after = 0) {
  return text.substr(text.find(marker, after));
}
std::u16string Between(std::u16string_view text, std::size_t begin, std::size_t end) {
  return std::u16string(text.substr(begin, end - begin));
}

TEST(SplitIntoChapters, ShortTextBoundary) {
  MemoryChapterSink shortSink;
  const std::u16string shortText = Filler(kShortTextUnits - 1);
  SplitResult r = SplitIntoChapters(u"短", shortText, u"", u"", shortSink);
  EXPECT_EQ(r.method, SplitMethod::ShortPiece);
  EXPECT_TRUE(shortSink.isShortPiece());
  ASSERT_EQ(shortSink.files().size(), 1u);
  EXPECT_EQ(shortSink.files()[0].name, u"短");
  EXPECT_EQ(shortSink.files()[0].text, shortText);

  MemoryChapterSink bookSink;
  r = SplitIntoChapters(u"长", Filler(kShortTextUnits), u"", u"", bookSink);
  EXPECT_NE(r.method, SplitMethod::ShortPiece);
  EXPECT_FALSE(bookSink.isShortPiece());
  EXPECT_EQ(bookSink.book(), u"长");
  EXPECT_EQ(r.filesWritten, static_cast<int>(bookSink.files().size()));
}

TEST(SplitIntoChapters, PrefaceStaysWithChapterOneAndHeadingLinesNameTheFiles) {
  const std::u16string text = u"序言\n" + Filler(800) + u"第一章 开始\n" + Filler(9000) + u"第二章 继续\n" + Filler(9000, 2) +
                              u"第三章 结束\n" + Filler(5000, 3);
  MemoryChapterSink sink;
  const SplitResult r = SplitIntoChapters(u"书", text, u"", u"", sink);
  EXPECT_EQ(r.method, SplitMethod::Headings);
  EXPECT_EQ(r.headingStyle, 0);
  EXPECT_EQ(Utf8Names(sink), (Names{"0001_第一章 开始.xml", "0002_第二章 继续.xml", "0003_第三章 结束.xml"}));
  const std::size_t second = text.find(u"第二章"), third = text.find(u"第三章");
  EXPECT_EQ(sink.files()[0].text, Between(text, 0, second));
  EXPECT_EQ(sink.files()[1].text, Between(text, second, third));
  EXPECT_EQ(sink.files()[2].text, From(text, u"第三章"));
}

TEST(SplitIntoChapters, ATableOfContentsEndsUpInChapterOneWithTheFirstRealChapter) {
  const std::u16string text = u"书名\n作者\n" + Filler(150) + u"第一章 甲\n第二章 乙\n第三章 丙\n" + u"第一章 甲\n" +
                              Filler(9000) + u"第二章 乙\n" + Filler(9000, 2) + u"第三章 丙\n" + Filler(3000, 3);
  MemoryChapterSink sink;
  SplitIntoChapters(u"书", text, u"", u"", sink);
  EXPECT_EQ(Utf8Names(sink), (Names{"0001_第一章 甲.xml", "0002_第二章 乙.xml", "0003_第三章 丙.xml"}));
  const std::size_t realSecond = text.rfind(u"第二章");
  EXPECT_EQ(sink.files()[0].text, Between(text, 0, realSecond));
  EXPECT_EQ(sink.files()[1].text, Between(text, realSecond, text.rfind(u"第三章")));
}

TEST(SplitIntoChapters, TypedMarkersDecideTheHeadings) {
  const std::u16string text = Filler(600) + u"第一节 春\n" + Filler(9000) + u"第二节 夏\n" + Filler(12000, 2);
  MemoryChapterSink sink;
  const SplitResult r = SplitIntoChapters(u"书", text, u"第", u"节", sink);
  EXPECT_EQ(r.headingStyle, -2);
  EXPECT_EQ(Utf8Names(sink), (Names{"0001_第一节 春.xml", "0002_第二节 夏.xml"}));
}

TEST(SplitIntoChapters, A25000UnitChapterIsWrittenInTwoParts) {
  // Chapter 2 is 25000 units: its heading line, a line reaching to unit 15000, then 10000 more.
  const std::u16string chapter2 = u"第二章 长\n" + std::u16string(14993, u'天') + u"\n" + Filler(10000);
  ASSERT_EQ(chapter2.size(), 25000u);
  const std::u16string text = Filler(300) + u"第一章 短\n" + Filler(5000) + chapter2 + u"第三章 尾\n" + Filler(300, 2);
  MemoryChapterSink sink;
  SplitIntoChapters(u"书", text, u"", u"", sink);
  EXPECT_EQ(Utf8Names(sink),
            (Names{"0001_第一章 短.xml", "0002_第二章 长_0001.xml", "0002_第二章 长_0002.xml", "0003_第三章 尾.xml"}));
  // Cut at the first line break 10000 or more into the chapter; that line break is left out.
  EXPECT_EQ(sink.files()[1].text, chapter2.substr(0, 14999));
  EXPECT_EQ(sink.files()[2].text, chapter2.substr(15000));
}

TEST(WriteChapterBody, LongBodiesAreCutAtTheFirstLineBreakAfterEach10000Units) {
  struct Row {
    std::size_t units;
    std::vector<std::size_t> partSizes;  // Filler breaks at 63, 127, ... (every 64 units)
  } rows[] = {
      {20000, {20000}},                 // not longer than 20000: one file
      {20001, {10047, 9953}},           // the break at 10047 is the first at or after 10000
      {25000, {10047, 10047, 4904}},
  };
  for (const Row& r : rows) {
    const std::u16string body = Filler(r.units);
    MemoryChapterSink sink;
    SplitResult result;
    WriteChapterBody(sink, u"0001_甲", body, result);
    std::vector<std::size_t> sizes;
    for (const auto& f : sink.files()) sizes.push_back(f.text.size());
    EXPECT_EQ(sizes, r.partSizes) << r.units;
    EXPECT_EQ(sink.files()[0].name, r.partSizes.size() == 1 ? u"0001_甲.xml" : u"0001_甲_0001.xml");
  }
}

TEST(SplitIntoChapters, NumberedLinesFallback) {
  // Centred numbers: too wide to be a heading line as a whole, but a heading at the number.
  const std::u16string indent(50, u' ');
  const std::u16string text = Filler(200) + indent + u"1 起\r\n" + Filler(7000) + indent + u"2 承\r\n" +
                              Filler(7000, 2) + indent + u"3 合\r\n" + Filler(7000, 3);
  RangeSink sink(text);
  const SplitResult r = SplitIntoChapters(u"书", text, u"", u"", sink);
  EXPECT_EQ(r.method, SplitMethod::NumberedLines);
  EXPECT_EQ(Utf8Names(sink.ranges), (Names{"0001.xml", "0002.xml", "0003.xml"}));
  EXPECT_EQ(sink.ranges[0].begin, 0u);  // the text before "1" is kept in the first file
  EXPECT_EQ(sink.ranges[1].begin, text.find(indent + u"2"));
  EXPECT_EQ(sink.ranges[2].begin, text.find(indent + u"3"));
  EXPECT_TRUE(sink.CoversText());
}

TEST(SplitIntoChapters, LinesOfABareNumberNameTheirChapters) {
  // Short lines after a line break are headings of their own (no markers): a line holding only
  // the number is named by it, with either line end.
  for (const std::u16string eol : {u"\n", u"\r\n"}) {
    const std::u16string text = Filler(100) + eol + u"1" + eol + Filler(7000) + eol + u"2" + eol + Filler(7000, 2) + eol +
                                u"3" + eol + Filler(7000, 3);
    RangeSink sink(text);
    const SplitResult r = SplitIntoChapters(u"书", text, u"", u"", sink);
    EXPECT_EQ(r.method, SplitMethod::Headings) << eol.size();
    EXPECT_EQ(Utf8Names(sink.ranges), (Names{"0001_1.xml", "0002_2.xml", "0003_3.xml"})) << eol.size();
    ASSERT_EQ(sink.ranges.size(), 3u);
    EXPECT_EQ(sink.ranges[1].begin, text.find(eol + u"2" + eol) + eol.size());
    EXPECT_TRUE(sink.CoversText());
  }
}

TEST(SplitIntoChapters, ALineOfOneMarkNamesItsChapter) {
  const std::u16string text = Filler(600) + u"\n●\n" + Filler(9000) + u"\n●\n" + Filler(9000, 2) + u"\n●\n" + Filler(3000, 3);
  MemoryChapterSink sink;
  const SplitResult r = SplitIntoChapters(u"书", text, u"", u"", sink);
  EXPECT_EQ(r.method, SplitMethod::Headings);
  EXPECT_EQ(r.headingStyle, 10);
  EXPECT_EQ(Utf8Names(sink), (Names{"0001_●.xml", "0002_●.xml", "0003_●.xml"}));
}

TEST(SplitIntoChapters, RomanNumeralsFallback) {
  const std::u16string text = Filler(300) + u"I 序幕，风起。\n" + Filler(9000) + u"II 中局，云涌。\n" + Filler(9000, 2) +
                              u"III 结局，雨歇。\n" + Filler(3000, 3);
  RangeSink sink(text);
  const SplitResult r = SplitIntoChapters(u"书", text, u"", u"", sink);
  EXPECT_EQ(r.method, SplitMethod::RomanNumerals);
  EXPECT_EQ(Utf8Names(sink.ranges), (Names{"0001.xml", "0002.xml", "0003.xml"}));
  EXPECT_EQ(sink.ranges[1].begin, text.find(u"II "));
  EXPECT_EQ(sink.ranges[2].begin, text.find(u"III "));
  EXPECT_TRUE(sink.CoversText());

  // The rest after the last numeral is a chunk like the others: over 20,000 units it is cut into
  // parts of about 10,000, so no chapter file of the fallback outgrows the page.
  const std::u16string longEnd = Filler(300) + u"I 序幕，风起。\n" + Filler(9000) + u"II 中局，云涌。\n" + Filler(30000, 2);
  RangeSink longEndSink(longEnd);
  EXPECT_EQ(SplitIntoChapters(u"书", longEnd, u"", u"", longEndSink).method, SplitMethod::RomanNumerals);
  EXPECT_EQ(Utf8Names(longEndSink.ranges), (Names{"0001.xml", "0002_0001.xml", "0002_0002.xml", "0002_0003.xml"}));
  EXPECT_EQ(longEndSink.ranges[1].begin, longEnd.find(u"II "));
  EXPECT_TRUE(longEndSink.CoversText());

  // "II" within 200 units of "I" is no Roman numbering: the text falls through to fixed pieces.
  const std::u16string close = Filler(300) + u"I 序幕，风起。\nII 中局，云涌。\n" + Filler(20000);
  RangeSink closeSink(close);
  EXPECT_EQ(SplitIntoChapters(u"书", close, u"", u"", closeSink).method, SplitMethod::FixedPieces);
}

TEST(SplitIntoChapters, FixedPiecesEndAtTheFirstLineBreak9000UnitsOnOrLater) {
  struct Row {
    const char* name;
    std::size_t firstLine;  // units before the first line break
    std::size_t firstPiece;
  } rows[] = {
      {"a break exactly 9000 units in ends the piece", 9000, 9000},
      {"a break at 8999 is too early", 8999, 8999 + 64},  // the next break, one Filler line on
  };
  for (const Row& r : rows) {
    const std::u16string text = std::u16string(r.firstLine, u'天') + u"\n" + Filler(20000);
    RangeSink sink(text);
    const SplitResult result = SplitIntoChapters(u"书", text, u"", u"", sink);
    EXPECT_EQ(result.method, SplitMethod::FixedPieces) << r.name;
    ASSERT_GE(sink.ranges.size(), 3u) << r.name;
    EXPECT_EQ(sink.ranges[0].name, u"00001.xml") << r.name;
    EXPECT_EQ(sink.ranges[0].end, r.firstPiece) << r.name;
    EXPECT_EQ(sink.ranges[1].name, u"00002.xml") << r.name;
    EXPECT_EQ(sink.ranges[1].begin, r.firstPiece + 1) << r.name;
    EXPECT_TRUE(sink.CoversText()) << r.name;
  }
}

TEST(SplitIntoChapters, TitlesBecomeSafeFileNamesAndAOneCharacterLineNamesItsFile) {
  const std::u16string text = Filler(600) + u"第一章:风\"雪\"\t夜\n" + Filler(9000) + u"第二章 ../../etc\n" + Filler(12000, 2);
  MemoryChapterSink sink;
  SplitIntoChapters(u"书", text, u"", u"", sink);
  EXPECT_EQ(Utf8Names(sink), (Names{"0001_第一章风雪夜.xml", "0002_第二章 ....etc.xml"}));

  // A one-character heading line is named by its character. (Without markers the first chapter
  // ends at the first heading found 200 units on: the text before 天 is a chapter of its own.)
  const std::u16string bare = Filler(1000) + u"天\n" + Filler(15000) + u"地\n" + Filler(15000, 2);
  RangeSink bareSink(bare);
  SplitIntoChapters(u"书", bare, u"", u"", bareSink);
  EXPECT_EQ(Utf8Names(bareSink.ranges), (Names{"0001_天.xml", "0002_天.xml", "0003_地.xml"}));
  EXPECT_TRUE(bareSink.CoversText());
}

TEST(SplitIntoChapters, AChapterThatCannotBeWrittenIsSkippedAndTheOthersAreWritten) {
  const std::u16string text = Filler(600) + u"第一章 甲\n" + Filler(9000) + u"第二章 乙\n" + Filler(12000, 2);
  MemoryChapterSink sink;
  sink.FailNamesContaining(u"第一章");
  const SplitResult r = SplitIntoChapters(u"书", text, u"", u"", sink);
  EXPECT_EQ(r.filesWritten, 1);
  EXPECT_EQ(r.filesFailed, 1);
  EXPECT_EQ(Utf8Names(sink), (Names{"0002_第二章 乙.xml"}));
}

// Inputs that only have to be survived: the split ends, every unit lands in a file.
TEST(SplitIntoChapters, OnlyHeadingLines) {
  std::u16string text;
  int lines = 0;
  while (text.size() < 1'000'000) text += u"第" + Utf8ToWide(std::to_string(++lines)) + u"章 标题\n";
  RangeSink sink(text);
  SplitIntoChapters(u"书", text, u"", u"", sink);
  // Every heading is followed at once by another, so all but the last are passed over: chapter 1
  // (cut in parts) runs up to the last line, which is chapter 2.
  ASSERT_GE(sink.ranges.size(), 2u);
  EXPECT_EQ(WideToUtf8(sink.ranges.front().name), "0001_第1章 标题_0001.xml");
  EXPECT_EQ(WideToUtf8(sink.ranges.back().name), "0002_第" + std::to_string(lines) + "章 标题.xml");
  EXPECT_TRUE(sink.CoversText());
}

TEST(SplitIntoChapters, AHeadingLikeLastLineWithoutALineBreak) {
  const std::u16string text = Filler(600) + u"第一章 开始\n" + Filler(9000) + u"第二章 中间\n" + Filler(12000, 2) + u"第三章 结束";
  RangeSink sink(text);
  SplitIntoChapters(u"书", text, u"", u"", sink);
  EXPECT_EQ(Utf8Names(sink.ranges), (Names{"0001_第一章 开始.xml", "0002_第二章 中间.xml"}));
  EXPECT_EQ(sink.ranges.back().end, text.size());
  EXPECT_TRUE(sink.CoversText());
}

TEST(SplitIntoChapters, FiftyMegabytesWithoutALineBreak) {
  // 50 MB of GBK text in one line without a sentence end: decoded in slices, then cut every
  // 9000 units, the last piece taking the rest up to twice that.
  std::string bytes;
  bytes.reserve(50'000'000);
  while (bytes.size() < 50'000'000) bytes += "\xBA\xBA\xD7\xD6";  // 汉字
  const DecodedTxt decoded = DecodeTxtBytes(bytes);
  bytes.clear();
  bytes.shrink_to_fit();
  ASSERT_EQ(decoded.status, TxtReadStatus::Ok);
  ASSERT_EQ(decoded.text.size(), 25'000'000u);
  EXPECT_EQ(decoded.text.substr(0, 4), u"汉字汉字");
  RangeSink sink(decoded.text);
  const SplitResult r = SplitIntoChapters(u"书", decoded.text, u"", u"", sink);
  EXPECT_EQ(r.method, SplitMethod::FixedPieces);
  ASSERT_EQ(sink.ranges.size(), 2777u);
  EXPECT_EQ(sink.ranges.back().name, u"02777.xml");
  for (std::size_t i = 0; i + 1 < sink.ranges.size(); ++i) ASSERT_EQ(sink.ranges[i].end - sink.ranges[i].begin, kFixedPieceUnits) << i;
  EXPECT_EQ(sink.ranges.back().end - sink.ranges.back().begin, 16000u);
  EXPECT_TRUE(sink.CoversText());
}

// Sentences of 5 to 300 units in one line, ending in every kind of sentence end, some closed by
// a quote.
std::u16string OneLineOfSentences(std::size_t units, unsigned seed) {
  static const std::u16string ends[] = {u"。", u"！", u"？", u"……", u".", u"!", u"?", u"。”", u"？」"};
  const std::u16string filler = Filler(400, seed);
  std::u16string text;
  unsigned state = seed;
  while (text.size() < units) {
    state = state * 1103515245u + 12345u;
    for (char16_t c : filler.substr(state % 64, 5 + (state >> 8) % 296))
      if (c != u'\n' && c != u'。') text += c;
    text += ends[(state >> 20) % std::size(ends)];
  }
  return text;
}

bool EndsASentence(std::u16string_view piece) {
  const char16_t last = piece.back();
  return std::u16string_view(u"。！？….!?”」").find(last) != std::u16string_view::npos;
}

TEST(SplitIntoChapters, EnormousLinesAreCutAtSentenceEndsIntoBoundedPieces) {
  const std::u16string line = OneLineOfSentences(3'000'000, 5);
  const struct {
    const char* name;
    std::u16string text;
  } rows[] = {
      {"a text without line breaks", line},
      {"an enormous line between ordinary ones", Filler(30000) + line + u"\n" + Filler(30000, 2)},
  };
  for (const auto& r : rows) {
    RangeSink sink(r.text);
    EXPECT_EQ(SplitIntoChapters(u"书", r.text, u"", u"", sink).method, SplitMethod::FixedPieces) << r.name;
    EXPECT_TRUE(sink.CoversText()) << r.name;
    ASSERT_GT(sink.ranges.size(), 300u) << r.name;
    std::size_t inLine = 0;
    for (std::size_t i = 0; i < sink.ranges.size(); ++i) {
      const auto& p = sink.ranges[i];
      ASSERT_LE(p.end - p.begin, 2 * kFixedPieceUnits) << r.name << " piece " << i;
      if (i + 1 == sink.ranges.size()) break;
      ASSERT_GE(p.end - p.begin, kFixedPieceUnits) << r.name << " piece " << i;
      // A piece cut inside the line ends a sentence; one cut at a line break ends its line.
      if (sink.ranges[i + 1].begin != p.end) continue;
      ++inLine;
      ASSERT_TRUE(EndsASentence(std::u16string_view(r.text).substr(p.begin, p.end - p.begin))) << r.name << " piece " << i;
    }
    EXPECT_GT(inLine, 300u) << r.name;
  }
}

TEST(WriteChapterBody, AChapterOfOneEnormousLineIsCutIntoBoundedParts) {
  const std::u16string body = OneLineOfSentences(100'000, 9);
  MemoryChapterSink sink;
  SplitResult result;
  WriteChapterBody(sink, u"0001_甲", body, result);
  ASSERT_GE(sink.files().size(), 5u);
  std::u16string joined;
  for (const auto& f : sink.files()) {
    EXPECT_LE(f.text.size(), 2 * kLongChapterPartUnits);
    joined += f.text;
  }
  EXPECT_TRUE(joined == body);
}

TEST(ToRoman, HundredsTensAndUnitsOfNModulo1000) {
  struct Row {
    int n;
    const char* roman;
  } rows[] = {{1, "I"}, {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"}, {99, "XCIX"},
              {444, "CDXLIV"}, {999, "CMXCIX"}, {1000, ""}, {1003, "III"}};
  for (const Row& r : rows) EXPECT_EQ(WideToUtf8(ToRoman(r.n)), r.roman) << r.n;
}

}  // namespace
}  // namespace zerrin
