#include "speech/piece_splitter.h"

#include <gtest/gtest.h>

#include "../view/chapter_builder.h"

namespace zerrin {
namespace {

using testing::AddParagraph;
using testing::MakeRoot;

std::u16string Repeat(std::u16string_view text, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The pieces of a unit, in order, as texts.
std::vector<std::u16string> PiecesOf(chunk& unit) {
  std::vector<std::u16string> out;
  for (Piece p = TakePiece(unit.first->firstChar); !p.chars.empty(); p = TakePiece(p.next)) {
    out.push_back(p.text);
    if (!p.next) break;
  }
  return out;
}

struct Fixture {
  PageGeometry geometry;
  ChunkPtr root = MakeRoot(geometry);
};

TEST(PieceSplitter, IdeographGroupsEndBeforeTheFirstCommaPastThirty) {
  Fixture f;
  const std::u16string group = u"天下大势分久必合";
  chunk* unit = AddParagraph(*f.root, {Repeat(group + u"，", 6)});
  const Piece first = TakePiece(unit->first->firstChar);
  EXPECT_EQ(first.chars.size(), 35u);
  EXPECT_EQ(first.text, Repeat(group + u"，", 3) + group);
  ASSERT_NE(first.next, nullptr);
  EXPECT_EQ(first.next->ch, u'，');
  // The next piece starts with that comma and the unit ends with the rest.
  const Piece second = TakePiece(first.next);
  EXPECT_EQ(second.text, Repeat(u"，" + group, 2) + u"，");
  EXPECT_EQ(second.next, nullptr);
}

TEST(PieceSplitter, LatinTextIsCutAfterSixty) {
  Fixture f;
  chunk* unit = AddParagraph(*f.root, {Repeat(u"Hello world, ", 8)});
  const Piece first = TakePiece(unit->first->firstChar);
  // Spaces never end a piece; the comma at 63 is the first break past 60.
  EXPECT_EQ(first.text, Repeat(u"Hello world, ", 5).substr(0, 63));
  ASSERT_NE(first.next, nullptr);
  EXPECT_EQ(first.next->ch, u',');
}

TEST(PieceSplitter, AStretchWithoutBreaksRunsToTheEndOfTheUnitAcrossLines) {
  Fixture f;
  const std::u16string line = Repeat(u"风雪山神庙", 10);
  chunk* unit = AddParagraph(*f.root, {line, line});
  AddParagraph(*f.root, {u"下一段。"});
  const Piece piece = TakePiece(unit->first->firstChar);
  // The line ends are walked over but not spoken; the next unit is not reached.
  EXPECT_EQ(piece.text, line + line);
  EXPECT_EQ(piece.next, nullptr);
  EXPECT_EQ(piece.reached, unit->first->next);
}

TEST(PieceSplitter, SurrogatePairsStayWhole) {
  Fixture f;
  chunk* unit = AddParagraph(*f.root, {Repeat(u"𠀀", 40)});
  const Piece first = TakePiece(unit->first->firstChar);
  // Each pair is one character (a break candidate): 31 of them, then the break.
  EXPECT_EQ(first.chars.size(), 31u);
  EXPECT_EQ(first.text, Repeat(u"𠀀", 31));
  ASSERT_NE(first.next, nullptr);
  EXPECT_EQ(first.next->low, u"𠀀"[1]);
}

TEST(PieceSplitter, ShortUnitsAndSpacesAndNothing) {
  Fixture f;
  chunk* spaced = AddParagraph(*f.root, {Repeat(u"话说　天下 大势'", 6)});
  EXPECT_EQ(PiecesOf(*spaced), std::vector<std::u16string>{Repeat(u"话说　天下 大势'", 6)});
  chunk* sentences = AddParagraph(*f.root, {u"第一回。宴桃园豪杰三结义！"});
  EXPECT_EQ(PiecesOf(*sentences), std::vector<std::u16string>{u"第一回。宴桃园豪杰三结义！"});
  EXPECT_TRUE(TakePiece(nullptr).chars.empty());
}

}  // namespace
}  // namespace zerrin
