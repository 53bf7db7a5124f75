// Program source on the page: the screen colours of a code line (strings, comments, words,
// brackets) and the braces lit around the caret, drawn through a recording canvas.

#include <gtest/gtest.h>

#include <cmath>

#include "chapter_builder.h"
#include "recording_canvas.h"
#include "platform/wide_string.h"
#include "view/core/paint/code_colouring.h"
#include "view/core/layout/page_layout.h"
#include "view/core/paint/page_renderer.h"

namespace zerrin {
namespace {

using testing::AddParagraph;
using testing::Chars;
using testing::Children;
using testing::MakeRoot;
using testing::Op;

// Distinct colours, so each look names the setting it came from.
ColourSettings Distinct() {
  ColourSettings c;
  c.CBg = 1, c.CText = 2, c.Zhuwen = 3, c.Xiaokuohao = 4, c.Dakuohao = 5, c.CurInXiao = 6, c.CurInDa = 7;
  c.Control = 8, c.Int = 9, c.Var = 10, c.TRUE = 11, c.Yinhao = 12, c.Digit = 13;
  return c;
}

// One letter per character: s string, c comment, k/w/b/v key, condition, boolean word,
// variable, x round bracket, d digit, y brace, t plain text; upper case when extra-bold.
std::string Classes(std::u16string_view line, std::optional<int> caret = {}) {
  const ColourSettings colours = Distinct();
  std::string out;
  for (const CodeCellLook& look : ColourCodeLine(line, ScreenCodeWords(), colours, caret)) {
    char letter = '?';
    switch (look.text) {
      case 12: letter = 's'; break;
      case 3: letter = 'c'; break;
      case 9: letter = 'k'; break;
      case 8: letter = 'w'; break;
      case 11: letter = 'b'; break;
      case 10: letter = 'v'; break;
      case 4: letter = 'x'; break;
      case 13: letter = 'd'; break;
      case 5: letter = 'y'; break;
      case 2: letter = 't'; break;
    }
    if (look.extraBold) letter = static_cast<char>(letter - 'a' + 'A');
    out += letter;
  }
  return out;
}

struct LineCase {
  const char* name;
  std::u16string_view line;
  std::string classes;
};

class ScreenColours : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScreenColours, ColourEachCharacter) { EXPECT_EQ(Classes(GetParam().line), GetParam().classes); }

INSTANTIATE_TEST_SUITE_P(
    Lines, ScreenColours,
    ::testing::Values(
        // The count back from "a" stops at the "(" inside the quotes: outside the string. The
        // opening quote is drawn as code, the closing one as string.
        LineCase{"bracket_inside_quotes", u"printf(\"(a\")", "tttttt" "X" "t" "s" "t" "t" "s"},
        LineCase{"string_after_argument", u"f(x, \"a\")", "tXtttt" "s" "s" "X"},
        LineCase{"key_word_and_number", u"int n = 42;", "KKKtVtttddt"},
        LineCase{"condition_and_boolean", u"if (true)", "WWtXBBBBX"},
        // A word is only looked up where it starts: "print" holds "int" but is plain.
        LineCase{"no_word_inside_a_word", u"print", "ttttt"},
        LineCase{"braces", u"{ }", "YtY"},
        LineCase{"comment_to_the_end", u"x; // if (1)", "ttt" "ccccccccc"},
        LineCase{"chinese_line_is_a_comment", u"注释 int", "cccccc"},
        LineCase{"blank_then_chinese_is_a_comment", u" 注释", "ccc"},
        LineCase{"indented_code_is_not", u"  int", "ttKKK"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenColours, DrawBgDecidesTheBackground) {
  ColourSettings colours = Distinct();
  EXPECT_EQ(ColourCodeLine(u"a", ScreenCodeWords(), colours)[0].background, std::optional<Colour>(1));
  colours.DrawBg = 0;
  EXPECT_EQ(ColourCodeLine(u"a", ScreenCodeWords(), colours)[0].background, std::nullopt);
}

// Which round brackets of "f(a, g(b)) (c)" are lit (CurInXiao) for a caret at each column.
std::string LitBrackets(std::u16string_view line, int caret) {
  std::string out;
  for (const CodeCellLook& look : ColourCodeLine(line, ScreenCodeWords(), Distinct(), caret)) {
    out += look.background == std::optional<Colour>(6) ? '^' : '.';
  }
  return out;
}

TEST(ScreenColours, BracketsAroundTheCaretAreLit) {
  const std::u16string_view line = u"f(a, g(b)) (c)";
  //                                  01234567890123
  EXPECT_EQ(LitBrackets(line, 0), "..............");
  EXPECT_EQ(LitBrackets(line, 1), ".^............") << "on the opening bracket";
  EXPECT_EQ(LitBrackets(line, 3), ".^............") << "its ')' comes after g's '('";
  // The nearest "(" before a ")" is its partner for the light, nested or not.
  EXPECT_EQ(LitBrackets(line, 7), ".^....^.^^....") << "in g's brackets";
  EXPECT_EQ(LitBrackets(line, 9), ".........^....") << "on the last ')'";
  EXPECT_EQ(LitBrackets(line, 12), "...........^.^");
  EXPECT_EQ(LitBrackets(line, 13), "...........^.^");
}

struct BraceCase {
  const char* name;
  std::vector<std::u16string_view> lines;
  int caretLine;
  std::vector<std::pair<int, int>> lit;
};

class CaretBracesTest : public ::testing::TestWithParam<BraceCase> {};

TEST_P(CaretBracesTest, PairWithTheBlockHoldingTheCaretLine) {
  EXPECT_EQ(CaretBraces(GetParam().lines, GetParam().caretLine), GetParam().lit);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CaretBracesTest,
    ::testing::Values(
        BraceCase{"simple_block", {u"int main()", u"{", u"  x;", u"}"}, 2, {{1, 0}, {3, 0}}},
        // An inner block closed before the caret line is passed over, and one opened after it.
        BraceCase{"inner_blocks_skipped",
                  {u"{", u"  if (a) {", u"  }", u"  y;", u"  while (b) { z; }", u"}"}, 3, {{0, 0}, {5, 0}}},
        BraceCase{"inside_the_inner_block", {u"{", u"  if (a) {", u"    x;", u"  }", u"}"}, 2, {{1, 9}, {3, 2}}},
        BraceCase{"outside_any_block", {u"x;", u"y;"}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The painter: a code paragraph with the caret inside its braces.
TEST(CodeOnThePage, KeyWordsBoldInTheCodeFaceAndTheCaretBracesLit) {
  PageGeometry layout;
  ChunkPtr root = MakeRoot(layout);
  AddParagraph(*root, {u"中文"});
  chunk* code = AddParagraph(*root, {u"if (x) {", u"  int y;", u"}"}, true);
  MoveTree(*root, 10, 10, layout);
  const std::vector<chunk*> lines = Children(*code);

  testing::FakePictureSource source;
  PictureBook book(source, PictureFolders{u"/nowhere/"});
  ColourSettings colours = Distinct();
  PageRenderer renderer(book, colours, layout);
  testing::RecordingCanvas canvas(1000, 400);
  TreeStyle style;
  style.chapter = true;
  style.caretBlock = lines[1];
  style.caretChar = Chars(*lines[1])[2];
  renderer.DrawText(canvas, *root, style, 1000);

  std::vector<testing::Call> texts = canvas.Of(Op::Text);
  const std::vector<testing::Call> fills = canvas.Of(Op::Fill);
  // The colour filled behind the cell starting at `left`, top `top`.
  const auto behind = [&](const testing::Call& text) -> std::optional<Colour> {
    std::optional<Colour> found;
    for (const testing::Call& f : fills) {
      if (std::abs(f.at.left - text.at.left) <= 1 && std::abs(f.at.top - text.at.top) <= 1) found = f.colour;
    }
    return found;
  };
  ASSERT_EQ(texts.size(), 2u + 8u + 8u + 1u);  // carriage returns draw nothing
  EXPECT_EQ(texts[0].font.face, u"楷体") << "text paragraphs keep the page face";
  EXPECT_EQ(behind(texts[0]), std::nullopt);
  EXPECT_EQ(behind(texts[3]), std::optional<Colour>(1)) << "CBg behind code";
  const testing::Call& i = texts[2];  // "i" of "if"
  EXPECT_EQ(i.text, u"i");
  EXPECT_EQ(i.colour, 8u);
  EXPECT_TRUE(i.font.extraBold);
  EXPECT_EQ(i.font.face, u"Monaco");
  EXPECT_EQ(i.font.height, layout.codeSize);
  const testing::Call& open = texts[2 + 7];
  EXPECT_EQ(open.text, u"{");
  EXPECT_EQ(behind(open), std::optional<Colour>(7)) << "CurInDa behind the opening brace";
  EXPECT_EQ(texts[2 + 8 + 2].colour, 9u) << "\"int\" in the key word colour";
  const testing::Call& close = texts.back();
  EXPECT_EQ(close.text, u"}");
  EXPECT_EQ(behind(close), std::optional<Colour>(7));

  // A selected character is drawn white on black over everything.
  Chars(*lines[0])[0]->selected = 1;
  testing::RecordingCanvas again(1000, 400);
  renderer.DrawText(again, *root, style, 1000);
  EXPECT_EQ(again.Of(Op::Text)[2].colour, kSelectedText);
  EXPECT_EQ(again.Of(Op::Text)[2].background, std::optional<Colour>(kSelectedBackground));
}

}  // namespace
}  // namespace zerrin
