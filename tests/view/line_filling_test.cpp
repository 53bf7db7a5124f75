// Line filling and re-flow: lines overflow by at most one character, characters keep their
// order and marks, vertical columns respect the column length.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "chapter_builder.h"
#include "view/core/layout/line_filling.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/reflow.h"

namespace zerrin {
namespace {

using testing::AddParagraph;
using testing::Chars;
using testing::Children;
using testing::MakeRoot;

// The base rules of placement and line filling: the page's typography (typography_test.cpp) off.
PageGeometry BaseRules() {
  PageGeometry s;
  s.typography = false;
  return s;
}

// Types `text` into a fresh paragraph as the editor does: each character before the caret.
chunk* TypeParagraph(chunk& root, std::u16string_view text, const PageGeometry& s) {
  chunk* paragraph = AddParagraph(root, {u""});
  PlaceTree(root, s);
  Caret caret{paragraph->first, paragraph->first->firstChar};
  for (char16_t ch : text) InsertWithLineFilling(caret, MarkedChar{ch, 0, 0, 0}, s);
  PlaceTree(root, s);
  return paragraph;
}

std::u16string TextOf(const chunk& paragraph) {
  std::u16string text;
  for (chunk* line : Children(paragraph)) {
    for (charItem* c : Chars(*line)) {
      if (c->ch != u'\r') text += c->ch;
    }
  }
  return text;
}

struct FillCase {
  const char* name;
  std::u16string unit;  // repeated to make the paragraph
  int repeat;
  double widest;        // the widest character of the text
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class LineFillingTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(LineFillingTest, LinesOverflowByAtMostOneCharacter) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  std::u16string text;
  for (int i = 0; i < GetParam().repeat; ++i) text += GetParam().unit;
  chunk* paragraph = TypeParagraph(*root, text, s);

  const auto lines = Children(*paragraph);
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(TextOf(*paragraph), text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    chunk* line = lines[i];
    const int indent = i == 0 ? s.textSize * s.indent : 0;
    EXPECT_LE(indent + line->right, s.lineLength + GetParam().widest) << "line " << i;
    EXPECT_EQ(LastCharacter(*line)->ch, u'\r') << "every line ends in a carriage return";
    if (i + 1 < lines.size()) {
      // A line was only left when it had reached the line length.
      EXPECT_GT(indent + line->right, s.lineLength - GetParam().widest) << "line " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, LineFillingTest,
                         ::testing::Values(FillCase{"Cjk", u"狂", 120, 30}, FillCase{"Ascii", u"a", 300, 17},
                                           FillCase{"Mixed", u"人a", 100, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineFillingTest, TypingIntoAnOverlongLineStartsANewLineFirst) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  // One block far longer than the line, as a chapter file may hold it.
  chunk* paragraph = AddParagraph(*root, {std::u16string(40, u'长')});
  PlaceTree(*root, s);
  chunk* block = paragraph->first;
  Caret caret{block, LastCharacter(*block)};
  charItem* typed = InsertWithLineFilling(caret, MarkedChar{u'新', 0, 3, 4}, s);
  ASSERT_NE(caret.block, block);
  EXPECT_EQ(caret.block->prev, block);
  EXPECT_EQ(typed->owner, caret.block);
  EXPECT_EQ(caret.block->firstChar, typed);
  EXPECT_EQ(typed->next, caret.item);
  EXPECT_EQ(caret.item->ch, u'\r');
  EXPECT_EQ(typed->fMark, 3);
  EXPECT_EQ(typed->tMark, 4);
  EXPECT_EQ(Chars(*block).size(), 41u) << "the full line is left as it was";
}

TEST(LineFillingTest, NewLineTakesTheParagraphsCodeAndSize) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  chunk* paragraph = AddParagraph(*root, {u"x"}, /*code=*/true);
  paragraph->size = 22;
  Caret caret = StartNewLine(*paragraph->first, s);
  EXPECT_EQ(caret.block->code, 1);
  EXPECT_EQ(caret.block->size, 22);
  EXPECT_EQ(caret.block->parent, paragraph);
  ASSERT_NE(caret.item, nullptr);
  EXPECT_EQ(caret.item->ch, u'\r');
  EXPECT_EQ(caret.item->next, nullptr);
}

TEST(LineFillingTest, VerticalColumnsStopBeforeTheColumnLength) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s, /*vertical=*/true);
  root->right = 900;
  chunk* paragraph = TypeParagraph(*root, std::u16string(100, u'竖'), s);
  const auto columns = Children(*paragraph);
  ASSERT_GT(columns.size(), 3u);
  for (chunk* column : columns) {
    double length = 0;
    for (charItem* c : Chars(*column)) length += c->size;
    EXPECT_LE(length, s.lineLength - 15 + 30);  // at most one cell over
  }
  for (std::size_t i = 1; i < columns.size(); ++i) EXPECT_EQ(columns[i]->right, columns[i - 1]->x);
}

TEST(ReflowTest, KeepsTextAndMarksAndDropsTheLineEnds) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  chunk* paragraph = AddParagraph(*root, {u"甲乙丙", u"丁戊"});
  // Marks on a few characters: an F-run over a line end and a T-run.
  auto first = Chars(*paragraph->first);
  auto second = Chars(*paragraph->first->next);
  first[1]->fMark = 2;
  first[2]->fMark = 2;
  second[0]->tMark = 7;
  PlaceTree(*root, s);

  Caret caret = ReflowParagraph(*paragraph, s);
  PlaceTree(*root, s);
  const auto lines = Children(*paragraph);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(caret.block, lines[0]);
  EXPECT_EQ(TextOf(*paragraph), u"甲乙丙丁戊");
  const auto chars = Chars(*lines[0]);
  ASSERT_EQ(chars.size(), 6u);
  EXPECT_EQ(chars[1]->fMark, 2);
  EXPECT_EQ(chars[2]->fMark, 2);
  EXPECT_EQ(chars[3]->tMark, 7);
  EXPECT_EQ(chars[4]->fMark + chars[4]->tMark, 0);
  EXPECT_EQ(caret.item, chars[5]);
}

TEST(ReflowTest, ALongImportedLineBecomesFilledLines) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  std::u16string text;
  for (int i = 0; i < 200; ++i) text += static_cast<char16_t>(u'一' + i);
  text += u"\U0001F600";  // a surrogate pair stays one character
  chunk* paragraph = AddParagraph(*root, {text});
  AddParagraph(*root, {u"int main();"}, /*code=*/true);
  ASSERT_TRUE(NeedsRelayoutAfterLoad((PlaceTree(*root, s), *root), s, false));

  Caret caret = RelayoutChapter(*root, s);
  EXPECT_EQ(caret.block, paragraph->first);
  EXPECT_EQ(caret.item, paragraph->first->firstChar);
  const auto lines = Children(*paragraph);
  ASSERT_GT(lines.size(), 5u);
  std::u16string back;
  for (chunk* line : lines) {
    EXPECT_LE(line->right, s.lineLength + 30);
    for (charItem* c : Chars(*line)) {
      if (c->ch == u'\r') continue;
      back += c->ch;
      if (c->low) back += c->low;
    }
  }
  EXPECT_EQ(back, text);
  // The code paragraph was not re-flowed.
  EXPECT_EQ(Children(*root->first->next).size(), 1u);
}

// Re-flow keeps the fill of a line as it grows; typing places the line for every character.
// Both must break lines at the same characters, with the page's typography and without it.
TEST(ReflowTest, BreaksLinesWhereTypingWould) {
  for (bool typography : {false, true}) {
    std::uint32_t seed = 12345;
    auto random = [&seed](std::uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) % n;
    };
    // With typography, opening marks, longer words, marks that compress and Western runs with
    // inner marks join the mix (and lone last characters go back up).
    const std::u16string alphabet =
        typography ? u"文字ab ,。WéĀ“”（…word，、《》：7-:文字文字文字" : u"文字ab ,。WéĀ";
    for (int round = 0; round < 15; ++round) {
      PageGeometry s;
      s.typography = typography;
      s.indent = static_cast<int>(random(4));
      s.lineLength = 400 + static_cast<int>(random(600));
      const bool fullCells = round >= 12;
      // Full cells with a root x where a continuation line meets the line length exactly,
      // where "exceeds" and "reaches" part ways: x + 30 k + 17 (the carriage return) + 20 + 2.
      const int exactX = s.lineLength - 39 - 30 * 12;
      const bool vertical = !fullCells && round % 3 == 2;
      const bool code = !fullCells && round % 4 == 1;
      std::u16string text;
      const std::uint32_t length = 50 + random(300);
      for (std::uint32_t i = 0; i < length; ++i) {
        text += fullCells ? u'满' : alphabet[random(static_cast<std::uint32_t>(alphabet.size()))];
      }

      ChunkPtr typedRoot = MakeRoot(s, vertical);
      typedRoot->right = 900;
      if (fullCells) typedRoot->x = static_cast<std::int16_t>(exactX);
      chunk* typed = AddParagraph(*typedRoot, {u""}, code);
      PlaceTree(*typedRoot, s);
      Caret caret{typed->first, typed->first->firstChar};
      for (char16_t ch : text) InsertWithLineFilling(caret, MarkedChar{ch, 0, 0, 0}, s);

      ChunkPtr flowedRoot = MakeRoot(s, vertical);
      flowedRoot->right = 900;
      if (fullCells) flowedRoot->x = static_cast<std::int16_t>(exactX);
      chunk* flowed = AddParagraph(*flowedRoot, {text}, code);
      PlaceTree(*flowedRoot, s);
      ReflowParagraph(*flowed, s);

      std::vector<std::size_t> typedLines, flowedLines;
      for (chunk* line : Children(*typed)) typedLines.push_back(Chars(*line).size());
      for (chunk* line : Children(*flowed)) flowedLines.push_back(Chars(*line).size());
      EXPECT_EQ(flowedLines, typedLines) << "round " << round << (typography ? " with typography" : "");
      EXPECT_EQ(TextOf(*flowed), text);
    }
  }
}

struct NeedsCase {
  const char* name;
  int rootWidth;
  bool indentDiffers;
  bool needs;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const NeedsCase& c, std::ostream* os) { *os << c.name; }

class NeedsRelayoutTest : public ::testing::TestWithParam<NeedsCase> {};

TEST_P(NeedsRelayoutTest, WidthWithinAHundredPixelsOfTheLineLengthIsKept) {
  PageGeometry s = BaseRules();
  chunk root;
  root.width = static_cast<std::int16_t>(GetParam().rootWidth);
  EXPECT_EQ(NeedsRelayoutAfterLoad(root, s, GetParam().indentDiffers), GetParam().needs);
}

INSTANTIATE_TEST_SUITE_P(Widths, NeedsRelayoutTest,
                         ::testing::Values(NeedsCase{"Equal", 850, false, false},
                                           NeedsCase{"HundredNarrower", 750, false, false},
                                           NeedsCase{"HundredAndOneNarrower", 749, false, true},
                                           NeedsCase{"HundredAndOneWider", 951, false, true},
                                           NeedsCase{"IndentDiffers", 850, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zerrin
