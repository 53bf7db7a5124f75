// A chapter imported from a real novel, put on the page the way the page view and
// `zerrin render` do: read, laid out and re-flowed into lines (or columns). Checks that the page
// reads in order with nothing overlapping.

#include <gtest/gtest.h>

#include "chapter_builder.h"
#include "document/imported_chapter.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/corpus.h"
#include "support/temp_folder.h"
#include "view/core/layout/chapter_page.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/typography.h"

namespace zerrin {
namespace {

using testing::Chars;
using testing::Children;

class ChapterPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A real story: its punctuation, quotations and paragraph shapes are what the page must handle.
    ZERRIN_SKIP_WITHOUT_CORPUS("kuangren_riji.txt");
    const auto novel = ReadFileBytes(Utf8ToWide(test::CorpusFile("kuangren_riji.txt").string()));
    ASSERT_TRUE(novel);
    text_ = Utf8ToWide(*novel);
    path_ = folder_.File(u"0001_狂人日记.xml");
    ASSERT_TRUE(WriteImportedChapter(path_, text_));
  }

  // Every line (or column) of the chapter in reading order.
  std::vector<chunk*> Lines() const {
    std::vector<chunk*> lines;
    for (chunk* p : Children(*chapter_.root)) {
      for (chunk* b : Children(*p)) lines.push_back(b);
    }
    return lines;
  }

  test::TempFolder folder_{"zerrin_page"};
  std::u16string text_;
  std::u16string path_;
  // Opens the chapter file with the page's layout into chapter_.
  bool Open(const std::u16string& path) {
    Result<Chapter> opened = OpenChapterOnPage(path, layout_, 55);
    if (!opened) return false;
    chapter_ = std::move(*opened);
    return true;
  }

  PageGeometry layout_;
  Chapter chapter_;
};

// Both with the page's typography and without it: with it, lines end at the line length, a
// closing mark may hang past it, and no line of a paragraph but its first starts with one.
TEST_F(ChapterPageTest, RowsFollowEachOtherWithoutOverlap) {
  for (bool typography : {false, true}) {
    SCOPED_TRACE(typography ? "typography" : "base rule");
    layout_.typography = typography;
    ASSERT_TRUE(Open(path_));
    chunk& root = *chapter_.root;
    EXPECT_EQ(root.y, 60);
    EXPECT_EQ(chapter_.currentBlock, Lines().front());
    EXPECT_EQ(chapter_.currentChar, Lines().front()->firstChar);

    std::u16string shown;
    int previousBottom = root.y;
    std::size_t characters = 0;
    int hanging = 0;
    for (chunk* line : Lines()) {
      EXPECT_GE(line->y, previousBottom);
      previousBottom = line->y + line->size;
      const charItem* last = LastCharacter(*line)->prev;
      // The base rule lets a line run one character over; typeset lines end at the line length
      // but for a hanging mark, which reaches at most one cell past it.
      if (line->right > layout_.lineLength + (typography ? 1 : 30)) {
        EXPECT_TRUE(typography && last && IsClosingMark(last->ch)) << "only a hanging mark reaches past the end";
        EXPECT_LE(line->right, layout_.lineLength + 30);
        ++hanging;
      }
      if (typography) {
        EXPECT_FALSE(line->prev && IsClosingMark(line->firstChar->ch)) << "a line starts with a mark";
        EXPECT_FALSE(line->next && last && IsOpeningMark(last->ch)) << "a full line ends with a mark";
      }
      double right = 0;
      for (charItem* c : Chars(*line)) {
        EXPECT_GE(c->left, right);
        EXPECT_GE(c->left, root.x);
        right = c->right;
        if (c->ch != u'\r') shown += c->ch, ++characters;
      }
    }
    EXPECT_EQ(hanging > 0, typography) << "the novel has lines that end with a hanging mark";
    EXPECT_GT(characters, 5000u);
    // Every character of the novel is on the page, in order (blank lines and the leading spaces
    // of lines are the importer's to drop).
    std::u16string expected;
    for (char16_t ch : text_) {
      if (ch != u'\r' && ch != u'\n' && ch != u' ' && ch != u'\u3000' && ch != u'\t') expected += ch;
    }
    std::u16string compact;
    for (char16_t ch : shown) {
      if (ch != u' ' && ch != u'\u3000' && ch != u'\t') compact += ch;
    }
    EXPECT_EQ(compact, expected);
  }
}

TEST_F(ChapterPageTest, ColumnsRunRightToLeft) {
  for (bool typography : {false, true}) {
    SCOPED_TRACE(typography ? "typography" : "base rule");
    layout_.typography = typography;
    ASSERT_TRUE(Open(path_));
    SetChapterVertical(chapter_, true, layout_, 5000);
    chunk& root = *chapter_.root;
    EXPECT_EQ(root.right, 5000);
    int previousX = root.right;
    for (chunk* column : Lines()) {
      EXPECT_LE(column->right, previousX);
      previousX = column->x;
      double top = root.y;
      for (charItem* c : Chars(*column)) {
        EXPECT_GE(c->top, top);
        top = c->bottom;
        EXPECT_EQ(c->right, column->right);
      }
      // A hanging mark is one cell more.
      EXPECT_LE(top, root.y + layout_.lineLength - 15 + (typography ? 60 : 30));
    }
  }
}

TEST(ChapterPage, MissingFileLeavesNoChapter) {
  test::TempFolder folder("zerrin_page");
  const Result<Chapter> opened = OpenChapterOnPage(folder.File(u"0001_无.xml"), PageGeometry{}, 55);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().code, ErrorCode::NotFound);
}

}  // namespace
}  // namespace zerrin
