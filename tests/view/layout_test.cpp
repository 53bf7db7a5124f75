// Placement: advances, indents, vertical columns, spacings, the second pass, moving and
// re-centring, and the square of a character-picture block.

#include <gtest/gtest.h>

#include <ostream>

#include "chapter_builder.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/picture_record.h"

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

struct AdvanceCase {
  const char* name;
  std::u16string text;
  int size;
  double advance;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.name; }

class AdvanceTest : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(AdvanceTest, EveryCharacterOfALineAdvancesByItsCell) {
  PageGeometry s = BaseRules();
  s.textSize = GetParam().size;
  ChunkPtr root = MakeRoot(s);
  chunk* block = AddParagraph(*root, {GetParam().text})->first;
  PlaceTree(*root, s);
  const auto chars = Chars(*block);
  ASSERT_EQ(chars.size(), GetParam().text.size() + 1);  // and the carriage return
  for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
    EXPECT_DOUBLE_EQ(chars[i]->right - chars[i]->left, GetParam().advance) << i;
    EXPECT_DOUBLE_EQ(chars[i + 1]->left, chars[i]->right) << i;
    EXPECT_DOUBLE_EQ(chars[i]->bottom - chars[i]->top, GetParam().size) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, AdvanceTest,
    ::testing::Values(AdvanceCase{"AsciiAt30", u"Hello", 30, 17}, AdvanceCase{"CjkAt30", u"狂人日记", 30, 30},
                      AdvanceCase{"Latin1At30", u"\u00e9\u00fc", 30, 17},
                      // U+0100 is the first full cell.
                      AdvanceCase{"FirstFullCell", u"\u0100", 30, 30},
                      AdvanceCase{"AsciiAt25", u"ab", 25, 14.5}, AdvanceCase{"CjkAt22", u"中文", 22, 22}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementTest, FirstLineOfAPlainParagraphIsIndentedByTwoCells) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  chunk* plain = AddParagraph(*root, {u"第一行", u"第二行"});
  chunk* code = AddParagraph(*root, {u"int x;", u"x = 1;"}, true);
  PlaceTree(*root, s);
  const auto lines = Children(*plain);
  EXPECT_DOUBLE_EQ(lines[0]->firstChar->left, lines[0]->x + 60);
  EXPECT_DOUBLE_EQ(lines[1]->firstChar->left, lines[1]->x);
  for (chunk* line : Children(*code)) {
    EXPECT_DOUBLE_EQ(line->firstChar->left, line->x);
    EXPECT_EQ(line->size, s.codeSize);
    EXPECT_DOUBLE_EQ(line->firstChar->right - line->firstChar->left, s.codeSize * 0.5 + 2);
  }
  EXPECT_EQ(lines[0]->x, root->x);
}

TEST(PlacementTest, RowsFollowEachOtherWithLineAndParagraphSpacing) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  chunk* first = AddParagraph(*root, {u"一", u"二"});
  chunk* second = AddParagraph(*root, {u"三"});
  PlaceTree(*root, s);
  const auto lines = Children(*first);
  EXPECT_EQ(lines[0]->y, root->y);
  EXPECT_EQ(lines[0]->height, 30 + s.lineSpacing);
  EXPECT_EQ(lines[1]->y, lines[0]->bottom);
  EXPECT_EQ(first->height, 2 * (30 + s.lineSpacing) + s.paragraphSpacing);
  EXPECT_EQ(second->y, first->bottom);
  EXPECT_DOUBLE_EQ(second->first->firstChar->top, first->bottom);
  EXPECT_EQ(root->height, first->height + second->height);
  EXPECT_EQ(root->bottom, root->y + root->height);
}

TEST(PlacementTest, EmptyParagraphHasOnlyTheSpacings) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  chunk* paragraph = AddParagraph(*root, {u""});
  ClearBlock(*paragraph->first);  // not even a carriage return
  chunk* bare = AddParagraph(*root, {});
  PlaceTree(*root, s);
  EXPECT_EQ(paragraph->first->height, s.lineSpacing);
  EXPECT_EQ(paragraph->height, s.lineSpacing + s.paragraphSpacing);
  EXPECT_EQ(bare->height, s.paragraphSpacing);
}

TEST(PlacementTest, WidthsAreTheAdvancesPlusTheLeftMargin) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  chunk* paragraph = AddParagraph(*root, {u"中文ab", u"中"});
  PlaceTree(*root, s);
  const auto lines = Children(*paragraph);
  // 30 + 30 + 17 + 17 + 17 (the carriage return) + 20, and 2 more.
  EXPECT_EQ(lines[0]->width, 111 + 20 + 2);
  EXPECT_EQ(lines[0]->right, lines[0]->x + lines[0]->width);
  EXPECT_EQ(lines[1]->width, 47 + 20 + 2);
  // A chain is as wide as its widest line.
  EXPECT_EQ(paragraph->width, lines[0]->width + 2);
  EXPECT_EQ(root->width, paragraph->width + 2);
}

TEST(PlacementTest, VerticalColumnsRunRightToLeftAndTouch) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s, /*vertical=*/true);
  root->right = 900;
  chunk* first = AddParagraph(*root, {u"一二三", u"四五"});
  chunk* second = AddParagraph(*root, {u"六七"});
  PlaceTree(*root, s);

  const auto a = Children(*first);
  const auto b = Children(*second);
  EXPECT_EQ(a[0]->right, 900);
  EXPECT_LT(a[1]->right, a[0]->right);
  EXPECT_EQ(a[1]->right, a[0]->x);  // no gap, no overlap between the columns of a paragraph
  // The second paragraph's first column lies immediately left of the first's last column.
  EXPECT_LE(b[0]->right, a[1]->x);
  EXPECT_GE(b[0]->right, a[1]->x - 2);

  // Down each column, cell after cell, from the root's top, narrow characters in full cells.
  for (chunk* column : {a[0], a[1], b[0]}) {
    double top = root->y;
    for (charItem* c : Chars(*column)) {
      EXPECT_DOUBLE_EQ(c->top, top);
      EXPECT_DOUBLE_EQ(c->right, column->right);
      EXPECT_DOUBLE_EQ(c->right - c->left, 30);
      top = c->bottom;
    }
  }
  // Column length 4 cells (with the carriage return) plus the line spacing.
  EXPECT_EQ(a[0]->height, 4 * 30 + s.lineSpacing);
  EXPECT_EQ(first->height, a[0]->height + s.paragraphSpacing);
  EXPECT_EQ(root->x, root->right - root->width);
}

TEST(PlacementTest, SecondPassFollowsAStructuralChange) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  chunk* first = AddParagraph(*root, {u"甲"});
  chunk* second = AddParagraph(*root, {u"乙"});
  PlaceTree(*root, s);
  const int secondY = second->y;

  // A new line in the first paragraph: placing that paragraph and refreshing the tree moves
  // the second paragraph down by one line; levels are taken from the parents.
  NodeSpec shape;
  shape.type = kCharBlock;
  shape.level = 3;
  shape.prev = first->first;
  shape.parent = first;
  chunk* line = CreateNode(shape);
  FillBlock(*line, u"丙", true);
  PlaceSubtree(*first, s);
  line->level = 9;  // a level gone wrong is mended by the second pass
  RefreshSubtree(*root, s);
  EXPECT_EQ(line->level, 3);
  EXPECT_EQ(second->y, secondY + 30 + s.lineSpacing);
  EXPECT_DOUBLE_EQ(second->first->firstChar->top, second->y);
}

TEST(PlacementTest, BothPassesLeaveNothingForAFullSecondPass) {
  for (bool vertical : {false, true}) {
    PageGeometry s = BaseRules();
    ChunkPtr root = MakeRoot(s, vertical);
    root->right = 900;
    AddParagraph(*root, {u"第一行ab", u"第二行"});
    AddParagraph(*root, {u"int x;"}, true);
    AddParagraph(*root, {u"尾"});
    PlaceTree(*root, s);
    std::vector<double> cells;
    for (chunk* p : Children(*root)) {
      for (chunk* b : Children(*p)) {
        for (charItem* c : Chars(*b)) cells.insert(cells.end(), {c->left, c->top, c->right, c->bottom});
      }
    }
    RefreshSubtree(*root, s);
    std::vector<double> again;
    for (chunk* p : Children(*root)) {
      for (chunk* b : Children(*p)) {
        for (charItem* c : Chars(*b)) again.insert(again.end(), {c->left, c->top, c->right, c->bottom});
      }
    }
    EXPECT_EQ(again, cells) << (vertical ? "vertical" : "horizontal");
  }
}

TEST(PlacementTest, MovingATreeMovesEveryCell) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  chunk* paragraph = AddParagraph(*root, {u"移动"});
  PlaceTree(*root, s);
  const double left = paragraph->first->firstChar->left;
  const double top = paragraph->first->firstChar->top;
  MoveTree(*root, root->x + 40, root->y - 100, s);
  EXPECT_DOUBLE_EQ(paragraph->first->firstChar->left, left + 40);
  EXPECT_DOUBLE_EQ(paragraph->first->firstChar->top, top - 100);
  EXPECT_EQ(root->right, root->x + root->width);
}

TEST(PlacementTest, DrawnListLinesAreCentredOnTheRoot) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  root->x = 100;
  chunk* paragraph = AddParagraph(*root, {u"目录"});
  PlaceTree(*root, s, PlaceOptions{.centreLines = true});
  charItem* first = paragraph->first->firstChar;
  const double lineWidth = 30 + 30 + 17;
  EXPECT_DOUBLE_EQ(first->left, 100 + (root->width - lineWidth) / 2);
}

TEST(PlacementTest, CharacterPictureTakesItsBlockSquare) {
  PageGeometry s = BaseRules();
  ChunkPtr root = MakeRoot(s);
  chunk* paragraph = AddParagraph(*root, {u"字"});
  CharPictureRecord record;
  NodeSpec shape;
  shape.type = kCharPictureBlock;
  shape.level = 3;
  shape.size = 30;
  shape.height = 40;
  shape.width = 40;
  shape.prev = paragraph->first;
  shape.parent = paragraph;
  chunk* picture = CreateNode(shape);
  picture->picture = &record;
  PlaceTree(*root, s);
  EXPECT_EQ(record.left, picture->x);
  EXPECT_EQ(record.top, paragraph->first->bottom);
  EXPECT_EQ(record.side, 30);
  picture->picture = nullptr;  // the record is the test's
}

struct RecentreCase {
  const char* name;
  bool wide;
  int x;
  int width;
  int expectedX;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const RecentreCase& c, std::ostream* os) { *os << c.name; }

class RecentreTest : public ::testing::TestWithParam<RecentreCase> {};

TEST_P(RecentreTest, RootIsCentredOnTheUsedWidth) {
  PageGeometry s = BaseRules();
  s.SetWideMode(GetParam().wide, 1920);
  ChunkPtr root = MakeRoot(s);
  root->x = static_cast<std::int16_t>(GetParam().x);
  root->width = static_cast<std::int16_t>(GetParam().width);
  // No children: the stored width is the one that counts.
  RecentreRoot(*root, s);
  EXPECT_EQ(root->x, GetParam().expectedX);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RecentreTest,
    ::testing::Values(
        // (1000 - max(700, 850 - 0)) / 2 + 50: the loader's own position.
        RecentreCase{"NormalFromZero", false, 0, 700, 125},
        // Wider than the free line length: its own width counts.
        RecentreCase{"NormalWideTree", false, 125, 900, 100},
        // Wide mode on a 1920 screen: line length 1620.
        RecentreCase{"WideFrom125", true, 125, 729, (1920 - 1495) / 2 + 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutSettingsTest, WideModeFollowsTheScreenAndLeavingRestores) {
  PageGeometry s;
  s.SetWideMode(true, 1600);
  EXPECT_EQ(s.pageWidth, 1600);
  EXPECT_EQ(s.lineLength, 1300);
  s.SetWideMode(false, 1600);
  EXPECT_EQ(s, PageGeometry{});
}

}  // namespace
}  // namespace zerrin
