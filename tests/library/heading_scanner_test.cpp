// The heading helpers: line positions, the heading title of a line, and the heading searches.

#include "library/heading_scanner.h"

#include <gtest/gtest.h>

#include "library_test_support.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

using test::Filler;

TEST(HeadingScanner, LinePositions) {
  const std::u16string text = u"ab\ncd\nef";  // breaks at 2 and 5
  const HeadingScanner scan(text);
  struct Row {
    TextPos pos, lineStart, nextLine, following;
  } rows[] = {
      {0, 0, 3, 3},
      {2, 3, 3, 3},  // the break itself: its line start is after it, and it is the break "at or after"
      {4, 3, 6, 6},
      {6, 6, 0, 8},  // no break follows: NextLineStart steps back to 0, FollowingLineStart does not
      {7, 6, 0, 8},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(scan.LineStartOf(r.pos), r.lineStart) << r.pos;
    EXPECT_EQ(scan.NextLineStart(r.pos), r.nextLine) << r.pos;
    EXPECT_EQ(scan.FollowingLineStart(r.pos), r.following) << r.pos;
  }
  const std::u16string flat = u"abc";
  const HeadingScanner noBreak(flat);
  EXPECT_EQ(noBreak.NextLineStart(1), 3);  // no line break at all: the text length
  EXPECT_EQ(noBreak.LineStartOf(2), 0);
}

// `marker` locates the position: its first occurrence in the text.
struct TitleRow {
  const char* name;
  std::u16string text;
  std::u16string marker;
  std::u16string title;
};

TEST(HeadingScanner, HeadingTitleAt) {
  const std::u16string spaces80(80, u' '), spaces81(81, u' ');
  const std::u16string long45 = u"第" + std::u16string(44, u'甲');
  const TitleRow rows[] = {
      {"plain heading line", u"前言。\n第一章 风雪\n正文。", u"第", u"第一章 风雪"},
      {"carriage return stays out", u"x。\r\n第一章 风雪\r\n正文", u"第", u"第一章 风雪"},
      {"indent and ideographic spaces trimmed", u"x。\n\u3000\u3000第一章\u3000风雪\u3000\n正文", u"第", u"第一章\u3000风雪"},
      {"dashes trimmed", u"x。\n--第一章--\n", u"第", u"第一章"},
      {"45 units is short enough", u"x。\n" + long45 + u"\n正文", u"第", long45},
      {"46 units is too long", u"x。\n" + long45 + u"甲\n正文", u"第", u""},
      {"45 units before CRLF is short enough", u"x。\r\n" + long45 + u"\r\n正文", u"第", long45},
      {"comma before the position", u"x。\n他说，第一章\n", u"第", u""},
      {"comma after the position is kept", u"x。\n第一章，风雪\n", u"第", u"第一章，风雪"},
      {"line not closed", u"x。\n第一章 风雪", u"第", u""},
      {"one-unit line closed at once", u"x。\n第\n正文", u"第", u"第"},
      {"one-unit line closed at once by CRLF", u"x。\r\n第\r\n正文", u"第", u"第"},
      {"line ending at the position ends there", u"x。\n一第\n尾", u"第", u"一第"},
      {"80 blanks before, no break: still near the start", spaces80 + u"第一章\n", u"第", u"第一章"},
      {"81 blanks before and no break", spaces81 + u"第一章\n", u"第", u""},
      {"characters a file name refuses", u"x。\n第一章 <风>|雪/?*\n", u"第", u"第一章 风雪"},
  };
  for (const TitleRow& r : rows) {
    const HeadingScanner scan(r.text);
    const TextPos pos = scan.Find(r.marker, 0);
    ASSERT_NE(pos, kNoPos) << r.name;
    EXPECT_EQ(WideToUtf8(scan.HeadingTitleAt(pos)), WideToUtf8(r.title)) << r.name;
  }
}

TEST(HeadingScanner, IsHeadingAtChecksMarkersBlankTitlesAndPunctuation) {
  struct Row {
    const char* name;
    std::u16string text;
    std::u16string at;  // the position: first occurrence of this
    std::u16string a, b;
    bool strict;
    bool heading;
  } rows[] = {
      {"both markers", u"x。\n第一章 风雪\n", u"第", u"第", u"章", false, true},
      {"second marker missing", u"x。\n第一章 风雪\n", u"第", u"第", u"回", false, false},
      {"punctuation, strict", u"x。\n第一章，风雪\n", u"第", u"", u"", true, true},
      {"punctuation, not strict", u"x。\n第一章，风雪\n", u"第", u"", u"", false, false},
      {"punctuation, not strict but with markers", u"x。\n第一章，风雪\n", u"第", u"第", u"", false, true},
      {"a break before a short line", u"x。\n天地\n", u"\n", u"", u"", false, true},
      {"a title of full stops only", u"x。\n。。\n", u"\n", u"", u"", true, false},
  };
  for (const auto& r : rows) {
    const HeadingScanner scan(r.text);
    EXPECT_EQ(scan.IsHeadingAt(scan.Find(r.at, 0), r.a, r.b, r.strict), r.heading) << r.name;
  }
  const HeadingScanner scan(u"x。\n第一章\n");
  EXPECT_FALSE(scan.IsHeadingAt(kNoPos, u"", u"", true));
}

TEST(HeadingScanner, FindNextHeadingPassesOverAHeadingFollowedAtOnceByAnother) {
  const std::u16string text = Filler(300) + u"第一章 甲\n第二章 乙\n" + Filler(300) + u"第三章 丙\n" + Filler(300);
  const HeadingScanner scan(text);
  const TextPos second = static_cast<TextPos>(text.find(u"第二章"));
  const TextPos third = static_cast<TextPos>(text.find(u"第三章"));
  EXPECT_EQ(scan.FindNextHeading(0, u"第", u"章"), second);
  EXPECT_EQ(scan.FindNextHeading(second + 1, u"第", u"章"), third);
  EXPECT_EQ(scan.FindNextHeading(third + 1, u"第", u"章"), kNoPos);
  EXPECT_EQ(scan.FindNextHeading(0, u"第", u"回"), kNoPos);  // no B after any A
  EXPECT_EQ(scan.FindNextHeading(kNoPos, u"第", u"章"), kNoPos);
  // Without a marker the search is over line breaks: the next heading line is the one after one.
  const std::u16string lines = Filler(130) + u"天地\n" + Filler(130);
  const HeadingScanner byLines(lines);
  EXPECT_EQ(byLines.FindNextHeading(0, u"", u""), 130);
}

TEST(HeadingScanner, FindFirstHeadingWalksOverATableOfContents) {
  // Headings less than 200 units apart are a table of contents; `next` lands on the first
  // heading after a longer section.
  const std::u16string text = Filler(150) + u"第一章 甲\n第二章 乙\n第三章 丙\n" + Filler(400) + u"第一章 甲\n" +
                              Filler(3000) + u"第二章 乙\n" + Filler(3000);
  const HeadingScanner scan(text);
  const auto first = scan.FindFirstHeading(u"第", u"章");
  EXPECT_EQ(first.start, 150);
  EXPECT_EQ(first.next, static_cast<TextPos>(text.find(u"第一章", 151)));

  // Without markers: 300 when the heading is at position 0, else 200.
  const std::u16string titled = u"书名\n" + Filler(500);
  EXPECT_EQ(HeadingScanner(titled).FindFirstHeading(u"", u"").start, 0);
  EXPECT_EQ(HeadingScanner(titled).FindFirstHeading(u"", u"").next, 300);
  const std::u16string later = Filler(128) + u"天地\n" + Filler(500);
  EXPECT_EQ(HeadingScanner(later).FindFirstHeading(u"", u"").start, 128);
  EXPECT_EQ(HeadingScanner(later).FindFirstHeading(u"", u"").next, 200);
  EXPECT_EQ(HeadingScanner(Filler(500)).FindFirstHeading(u"", u"").start, kNoPos);
}

}  // namespace
}  // namespace zerrin
