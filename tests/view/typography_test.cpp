// The page's typography in line filling: where lines break around punctuation and Latin words
// with the switch on, and that the switch off leaves the base rule alone. Lines are compared as
// texts; a line's capacity is measured with the base rule so the cases do not hard-code it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "chapter_builder.h"
#include "view/core/layout/line_filling.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/reflow.h"
#include "view/core/layout/typography.h"

namespace zerrin {
namespace {

using testing::AddParagraph;
using testing::Chars;
using testing::Children;
using testing::MakeRoot;

PageGeometry Geometry(bool typography) {
  PageGeometry s;
  s.indent = 0;  // every line of the same length
  s.typography = typography;
  return s;
}

// The lines of `text` typed character by character at the end of a fresh paragraph, without
// their carriage returns.
std::vector<std::u16string> TypedLines(std::u16string_view text, const PageGeometry& s, bool vertical) {
  ChunkPtr root = MakeRoot(s, vertical);
  root->right = 900;
  chunk* paragraph = AddParagraph(*root, {u""});
  PlaceTree(*root, s);
  Caret caret{paragraph->first, paragraph->first->firstChar};
  for (char16_t ch : text) InsertWithLineFilling(caret, MarkedChar{ch, 0, 0, 0}, s);
  std::vector<std::u16string> lines;
  for (chunk* line : Children(*paragraph)) {
    std::u16string shown;
    for (charItem* c : Chars(*line)) {
      if (c->ch != u'\r') shown += c->ch;
    }
    lines.push_back(shown);
  }
  return lines;
}

std::u16string Ideographs(int count) { return std::u16string(static_cast<std::size_t>(count), u'字'); }

// How many ideographs the base rule puts on a full line.
int Capacity(bool vertical) {
  return static_cast<int>(TypedLines(Ideographs(200), Geometry(false), vertical).front().size());
}

struct BreakCase {
  const char* name;
  // Both built from the capacity n of a line of ideographs.
  std::u16string (*text)(int n);
  std::vector<std::u16string> (*lines)(int n);  // with typography on
  bool latin = false;      // rows only: Latin letters fill whole cells in columns
  bool baseRule = false;   // the base rule breaks the line so already
};

const BreakCase kBreakCases[] = {
    {"CommaHangsAtTheEndOfAFullLine", [](int n) { return Ideographs(n) + u"，字字"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n) + u"，", u"字字"}; }},
    {"FullStopHangsAtTheEndOfAFullLine", [](int n) { return Ideographs(n) + u"。字"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n) + u"。", u"字"}; }},
    {"HalfWidthMarkHangsToo", [](int n) { return Ideographs(n) + u"!字"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n) + u"!", u"字"}; }},
    // A full stop that ends a full line leaves room for the closing quotation mark to hang.
    {"QuoteHangsAfterAFullStopThatFilledTheLine", [](int n) { return Ideographs(n - 1) + u"。”字"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n - 1) + u"。”", u"字"}; }},
    // One mark hangs already: the character it closes goes down with both marks.
    {"SecondMarkTakesTheLastCharacterDown", [](int n) { return Ideographs(n) + u"。”字"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n - 1), u"字。”字"}; }},
    {"EllipsisPairStaysTogether", [](int n) { return Ideographs(n) + u"……"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n - 1), u"字……"}; }},
    {"OpeningQuoteMovesToTheNextLine", [](int n) { return Ideographs(n - 1) + u"“字字"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n - 1), u"“字字"}; }},
    {"OpeningMarksMoveTogether", [](int n) { return Ideographs(n - 2) + u"《「字"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n - 2), u"《「字"}; }},
    // Nine letters of 17 pixels reach past the end of the line.
    {"LatinWordMovesWhole", [](int n) { return Ideographs(n - 3) + u" wonderful字"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n - 3) + u" ", u"wonderful字"}; },
     true},
    {"BracketMovesWithItsWord", [](int n) { return Ideographs(n - 3) + u"(wonderful)"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n - 3), u"(wonderful)"}; },
     true},
    {"WordWithAccentsMovesWhole", [](int n) { return Ideographs(n - 3) + u" Ångström字"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n - 3) + u" ", u"Ångström字"}; },
     true},
    // A word longer than a line breaks as the base rule breaks it.
    {"OverlongWordBreaks", [](int n) { return std::u16string(static_cast<std::size_t>(2 * n + 5), u'x'); },
     [](int n) {
       const std::u16string all(static_cast<std::size_t>(2 * n + 5), u'x');
       return TypedLines(all, Geometry(false), false);
     },
     true, true},
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class TypographyBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TypographyBreakTest, RowsBreakAsTypesettingWants) {
  const int n = Capacity(false);
  const std::u16string text = GetParam().text(n);
  const auto on = TypedLines(text, Geometry(true), false);
  EXPECT_EQ(on, GetParam().lines(n));
  // The switch off keeps the base rule: the first line holds n full cells, whatever follows.
  const auto off = TypedLines(text, Geometry(false), false);
  std::u16string joined;
  for (const auto& line : off) joined += line;
  EXPECT_EQ(joined, text);
  if (!GetParam().latin) {
    EXPECT_EQ(off.front().size(), static_cast<std::size_t>(n));
  }
  if (!GetParam().baseRule) {
    EXPECT_NE(off, on);
  }
}

TEST_P(TypographyBreakTest, ColumnsBreakLikeRows) {
  if (GetParam().latin) GTEST_SKIP() << "Latin letters fill whole cells in columns";
  const int n = Capacity(true);
  EXPECT_EQ(TypedLines(GetParam().text(n), Geometry(true), true), GetParam().lines(n));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypographyBreakTest, ::testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zerrin
