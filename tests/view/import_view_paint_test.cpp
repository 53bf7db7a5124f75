// CImportView paints through the renderer: a chapter opened on the page shows its text and the
// caret in the one copy of the off-screen surface.

#include <gtest/gtest.h>

#include "document/imported_chapter.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"
#include "view/widget/import_view.h"
#include "view/widget/page_backdrop.h"

namespace zerrin {
namespace {

// Pixels of the area that differ from the paper.
int Ink(const QImage& shot, QRect area) {
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ink += shot.pixelColor(x, y) != PaperColour();
  return ink;
}

TEST(ImportViewPaintTest, OpenedChapterIsPaintedWithItsCaret) {
  const test::TempFolder folder("zerrin_view");
  SetProgramFolder(folder.folder());
  const std::u16string path = folder.File(u"0001_章.xml");
  ASSERT_TRUE(WriteImportedChapter(path, u"第一段文字。\n第二段文字。\n"));

  CImportView view;
  view.resize(1000, 600);
  view.CreateDrawingSurface();
  EXPECT_EQ(Ink(view.grab().toImage(), QRect(100, 120, 800, 100)), 0) << "an empty page first";

  ASSERT_TRUE(view.OpenChapter(path));
  const chunk* first = view.chapter().currentBlock;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->y, 130);
  const QImage shot = view.grab().toImage();
  // The first line's characters, indented by two cells.
  EXPECT_GT(Ink(shot, QRect(first->x + 62, first->y, 6 * 30, 30)), 200);
  // The caret: a dark bar at the first character's left edge.
  const int caretX = static_cast<int>(view.chapter().currentChar->left);
  EXPECT_EQ(shot.pixelColor(caretX, first->y + 15), QColor(0, 0, 0));

  EXPECT_FALSE(view.OpenChapter(path + u"-missing"));
}

TEST(ImportViewPaintTest, ChapterTakesTheTextSizesOfTheSettingsAndOfThePreferences) {
  const test::TempFolder folder("zerrin_view");
  SetProgramFolder(folder.folder());
  const std::u16string path = folder.File(u"0001_章.xml");
  ASSERT_TRUE(WriteImportedChapter(path, u"第一段文字。\n"));

  CImportView view;
  view.resize(1000, 600);
  view.CreateDrawingSurface();
  ScreenSetup setup;
  setup.textSize = 40;
  setup.codeSize = 20;
  view.BuildScreens(setup);
  ASSERT_TRUE(view.OpenChapter(path));
  const charItem* c = view.chapter().currentBlock->firstChar;
  EXPECT_EQ(c->size, 40);
  EXPECT_DOUBLE_EQ(c->left, view.chapter().currentBlock->x + 2 * 40.0);  // the indent is two cells

  view.ApplyTextSizes(24, 20);
  c = view.chapter().currentBlock->firstChar;
  EXPECT_EQ(c->size, 24);
  EXPECT_DOUBLE_EQ(c->right - c->left, 24.0);
}

}  // namespace
}  // namespace zerrin
