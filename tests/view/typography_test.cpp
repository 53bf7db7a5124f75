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
#include "view/core/layout/typeset_row.h"

namespace zerrin {
namespace {

using testing::AddParagraph;
using testing::Chars;
using testing::Children;
using testing::MakeRoot;

PageGeometry Geometry(bool typography, bool vertical = false) {
  PageGeometry s;
  s.indent = 0;  // every line of the same length
  s.typography = typography;
  // A measure of whole cells, so compression decides alone whether a character fits.
  auto measure = [&s, vertical] { return vertical ? ColumnMeasure(s) : RowMeasure(chunk{}, s.ChapterX(), s); };
  while (static_cast<int>(measure()) % 30 != 0) --s.lineLength;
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

// How many ideographs a full line holds (the same with typography and without it on a measure
// of whole cells).
int Capacity(bool vertical) {
  const int n = static_cast<int>(TypedLines(Ideographs(200), Geometry(false, vertical), vertical).front().size());
  EXPECT_EQ(static_cast<int>(TypedLines(Ideographs(200), Geometry(true, vertical), vertical).front().size()), n);
  return n;
}

struct BreakCase {
  const char* name;
  // Both built from the capacity n of a line of ideographs.
  std::u16string (*text)(int n);
  std::vector<std::u16string> (*lines)(int n);  // with typography on
  bool latin = false;     // the base rule gives Latin letters other widths
  bool baseRule = false;  // the base rule breaks the line so already
};

std::u16string Xs(int count) { return std::u16string(static_cast<std::size_t>(count), u'x'); }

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
    // A word longer than a line breaks where the line is full: letters of half a cell, and a
    // line takes them while a whole cell more would fit.
    {"OverlongWordBreaks", [](int n) { return Xs(2 * n + 5); },
     [](int n) { return std::vector<std::u16string>{Xs(2 * n - 1), Xs(6)}; }, true},
    // Compression makes room: ”。“《 take two and a half cells, so the line still takes 字.
    {"AdjacentMarksAreCompressed", [](int n) { return Ideographs(n - 4) + u"”。“《字字字"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n - 4) + u"”。“《字", u"字字"}; }, false, false},
    // A last line of one character goes back up when compressing the line's marks makes room.
    {"LoneCharacterIsPulledBack", [](int n) { return u"字，字，" + Ideographs(n - 4) + u"终"; },
     [](int n) { return std::vector<std::u16string>{u"字，字，" + Ideographs(n - 4) + u"终"}; }, false, false},
    {"LoneCharacterAndItsMarkArePulledBack", [](int n) { return u"字，字，" + Ideographs(n - 4) + u"终。"; },
     [](int n) { return std::vector<std::u16string>{u"字，字，" + Ideographs(n - 4) + u"终。"}; }},
    // Typing on after it: both go down again, where re-flow puts them.
    {"PulledBackCharacterAndMarkGoDownAgain", [](int n) { return u"字，字，" + Ideographs(n - 4) + u"终。又"; },
     [](int n) { return std::vector<std::u16string>{u"字，字，" + Ideographs(n - 4), u"终。又"}; }, false, true},
    {"LoneCharacterStaysWithoutRoom", [](int n) { return u"字，" + Ideographs(n - 2) + u"终"; },
     [](int n) { return std::vector<std::u16string>{u"字，" + Ideographs(n - 2), u"终"}; }, false, true},
    {"TwoLastCharactersStay", [](int n) { return u"字，字，" + Ideographs(n - 4) + u"终了"; },
     [](int n) { return std::vector<std::u16string>{u"字，字，" + Ideographs(n - 4), u"终了"}; }, false, true},
    // A Western run with its inner marks moves whole.
    {"DateMovesWhole", [](int n) { return Ideographs(n - 6) + u"于2007-11-16"; },
     [](int n) { return std::vector<std::u16string>{Ideographs(n - 6) + u"于", u"2007-11-16"}; }, true},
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
  const int n = Capacity(true);
  EXPECT_EQ(TypedLines(GetParam().text(n), Geometry(true, true), true), GetParam().lines(n));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypographyBreakTest, ::testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Advances of the characters of a paragraph's last line (never stretched), at size 30: along
// the row, or down the column.
struct WidthCase {
  const char* name;
  std::u16string text;
  std::vector<double> advances;
  bool column = false;
};

const WidthCase kWidthCases[] = {
    {"CloseQuoteThenFullStop", u"”。", {15, 30}},
    {"FullStopThenCloseQuote", u"。”", {15, 30}},
    {"CommaThenOpeningQuote", u"，“", {15, 30}},
    {"TwoOpeningMarks", u"“《", {30, 15}},
    {"CloseThenOpenBracket", u"）（", {15, 30}},
    {"IdeographsKeepTheirCells", u"字字", {30, 30}},
    {"EllipsisIsNotCompressed", u"……", {30, 30}},
    // Proportional letters (a 575, b 573 thousandths of an em) a quarter em from Han text.
    {"QuarterEmBetweenHanAndAWord", u"字ab字", {37.5, 17.25, 17.19 + 7.5, 30}},
    {"TimeSetAsOneWord", u"7:55", {18, 10.5, 18, 18}},
    {"SpaceKeepsItsOwnWidth", u"字 a", {30, 10.5, 17.25}},
    {"ColonThenOpeningQuote", u"：“", {15, 30}},
    // Columns compress as rows do, but for ：；！？, which stand in the middle of their cells.
    {"ColumnCompressesMarks", u"”。“《", {15, 15, 30, 15}, true},
    {"ColumnKeepsCentredMarksWhole", u"：“！”", {30, 30, 30, 30}, true},
    {"ColumnSetsWordsByTheirAdvances", u"字ab", {37.5, 17.25, 17.19}, true},
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class TypesetWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TypesetWidthTest, CellsTakeTheirTypesetAdvances) {
  const bool column = GetParam().column;
  const PageGeometry s = Geometry(true, column);
  ChunkPtr root = MakeRoot(s, column);
  root->right = 900;
  chunk* paragraph = AddParagraph(*root, {GetParam().text});
  PlaceTree(*root, s);
  // A cell's start and end along its line.
  auto start = [column](const charItem* c) { return column ? c->top : c->left; };
  auto end = [column](const charItem* c) { return column ? c->bottom : c->right; };
  const auto chars = Chars(*paragraph->first);
  ASSERT_EQ(chars.size(), GetParam().advances.size() + 1);  // and the carriage return
  for (std::size_t i = 0; i < GetParam().advances.size(); ++i) {
    EXPECT_NEAR(end(chars[i]) - start(chars[i]), GetParam().advances[i], 0.01) << i;
    if (i > 0) {
      EXPECT_DOUBLE_EQ(start(chars[i]), end(chars[i - 1]));
    }
    if (column) {
      EXPECT_EQ(chars[i]->right - chars[i]->left, 30) << "a column's cells are as wide as the column";
    }
  }
  EXPECT_EQ(end(chars.back()), start(chars.back())) << "the carriage return takes no room";
  // Without typography every character keeps the base rule's advance.
  const PageGeometry off = Geometry(false, column);
  PlaceTree(*root, off);
  for (charItem* c : Chars(*paragraph->first)) EXPECT_DOUBLE_EQ(end(c) - start(c), column ? 30 : CharAdvance(c->ch, 30));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypesetWidthTest, ::testing::ValuesIn(kWidthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The page hands in the chapter face's Latin advances: placement and line filling both set
// Western characters by them.
TEST(TypesetRowTest, WesternCharactersAdvanceAsTheFaceSetsThem) {
  LatinAdvances quarter;
  quarter.em.fill(0.25F);
  PageGeometry s = Geometry(true);
  s.latin = &quarter;
  ChunkPtr root = MakeRoot(s);
  chunk* paragraph = AddParagraph(*root, {u"iW"});
  PlaceTree(*root, s);
  for (const charItem* c : {paragraph->first->firstChar, paragraph->first->firstChar->next}) {
    EXPECT_DOUBLE_EQ(c->right - c->left, 7.5);
  }
  // A line of n cells takes letters while a whole cell more fits: 4n - 3 of 7.5 pixels.
  const int n = Capacity(false);
  EXPECT_EQ(TypedLines(Xs(8 * n), s, false).front().size(), static_cast<std::size_t>(4 * n - 3));
}

// Every line but a paragraph's last ends flush at the measure (a hanging mark past it); the last
// line keeps its natural advances; the text is what was typed.
TEST(TypesetRowTest, LinesEndFlushExceptTheLast) {
  PageGeometry s;  // a measure that is not whole cells, with the indent
  const std::u16string text =
      u"中平元年，张角号为“十常侍”。于2007-11-16 7:55:51写下Zerrin test abc，又曰：“天下大势，分久必合，"
      u"合久必分。”周末七国分争，并入于秦；及秦灭之后，楚、汉分争，又并入于汉。（汉朝自高祖斩白蛇而起义）";
  ChunkPtr root = MakeRoot(s);
  chunk* paragraph = AddParagraph(*root, {text});
  PlaceTree(*root, s);
  ReflowParagraph(*paragraph, s);
  PlaceTree(*root, s);
  const auto lines = Children(*paragraph);
  ASSERT_GE(lines.size(), 4u);
  std::u16string back;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    chunk* line = lines[i];
    const auto chars = Chars(*line);
    const double start = chars.front()->left;
    EXPECT_DOUBLE_EQ(start, line->x + (line->prev ? 0 : 30.0 * s.indent));
    const charItem* end = chars[chars.size() - 2];  // before the carriage return
    for (charItem* c : chars) {
      if (c->ch != u'\r') back += c->ch;
    }
    if (line == lines.back()) {
      EXPECT_NEAR(end->right - start, NaturalWidth(line->firstChar, nullptr, LineFace(30, s)), 0.01);
      continue;
    }
    if (IsClosingMark(end->ch) && end->right - start > RowMeasure(*line, line->x, s) + 0.01) end = end->prev;
    EXPECT_NEAR(end->right - start, RowMeasure(*line, line->x, s), 0.01) << "line " << i;
  }
  EXPECT_EQ(back, text);
}

}  // namespace
}  // namespace zerrin
