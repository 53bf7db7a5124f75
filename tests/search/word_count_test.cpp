// The word count over chapter trees and the kinds of node it passes over.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "document/chunk_ops.h"
#include "search/word_count.h"

namespace zerrin {
namespace {

// A chapter root with one paragraph per text, each a single character block ending in a
// carriage return.
ChunkPtr Chapter(const std::vector<std::u16string>& paragraphs) {
  ChunkPtr root = CreateRoot(PageGeometry{});
  chunk* last = nullptr;
  for (const std::u16string& text : paragraphs) {
    last = AddChild(kContainer, 2, root.get(), last);
    chunk* block = AddChild(kCharBlock, 3, last, nullptr);
    FillBlock(*block, text, true);
  }
  return root;
}

struct CountCase {
  const char* name;
  std::vector<std::u16string> paragraphs;
  int han;
  int chars;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class WordCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(WordCountTest, Counts) {
  const ChunkPtr root = Chapter(GetParam().paragraphs);
  const WordCount count = CountWords(*root);
  EXPECT_EQ(count.hanCount, GetParam().han);
  EXPECT_EQ(count.charCount, GetParam().chars);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordCountTest,
    ::testing::Values(CountCase{"Empty", {}, 0, 0},
                      CountCase{"EmptyParagraph", {u""}, 0, 0},
                      CountCase{"FourIdeographsAndAComma", {u"春夏秋冬、"}, 4, 5},
                      CountCase{"LatinAndDigitsOnlyInTheSecond", {u"abc 123"}, 0, 6},
                      CountCase{"SpacesAreNotCharacters", {u"\u3000\u3000山 水"}, 2, 2},
                      CountCase{"RangeEdges", {u"\u4DFF\u4E00\u9FA5\u9FA6"}, 2, 4},
                      CountCase{"SurrogatePairCountsOnceAsCharacter", {u"\U00020000山"}, 1, 2},
                      CountCase{"SeveralParagraphs", {u"一二", u"三，"}, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordCount, OnlyContainersAndCharacterBlocksAlongNextAreVisited) {
  ChunkPtr root = Chapter({u"山水"});
  chunk* paragraph = root->first;
  chunk* box = AddChild(kFreeTextBox, 3, paragraph, paragraph->first);
  FillBlock(*box, u"不算", false);
  NodeSpec below;
  below.type = kCharBlock;
  below.level = 3;
  below.parent = paragraph;
  below.up = paragraph->first;  // linked to the block only by `down`
  below.next = box;             // so that the tree still owns (and frees) the box
  chunk* crossBlock = CreateNode(below);
  FillBlock(*crossBlock, u"也不算", false);
  const WordCount count = CountWords(*root);
  EXPECT_EQ(count.hanCount, 2);
  EXPECT_EQ(count.charCount, 2);
}

}  // namespace
}  // namespace zerrin
