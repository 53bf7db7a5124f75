// CImportView routes Qt's events to the page controller and paints what it draws: a chapter
// opened on the page shows its text and the caret in the one copy of the off-screen surface,
// and a click or a wheel turn on the widget reaches the chapter.

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "document/imported_chapter.h"
#include "platform/file_system.h"
#include "support/test_environment.h"
#include "app/import_view.h"

namespace zerrin {
namespace {

// Pixels of the area that differ from the paper.
int Ink(const QImage& shot, QRect area) {
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ink += shot.pixelColor(x, y) != ToQColor(kPaperColour);
  return ink;
}

class ImportViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = folder_.File(u"0001_章.xml");
    ASSERT_TRUE(WriteImportedChapter(path_, u"第一段文字。\n第二段文字。\n"));
    view_.resize(1000, 600);
    view_.controller().CreateDrawingSurface();
  }

  test::TestEnvironment environment_{"zerrin_view"};
  const test::TempFolder& folder_ = environment_.folder();
  std::u16string path_;
  ColourSettings colours_;
  RecordingMessageBox& messages_ = environment_.messages();
  CImportView view_{environment_.env(), colours_};
};

TEST_F(ImportViewTest, OpenedChapterIsPaintedWithItsCaret) {
  EXPECT_EQ(Ink(view_.grab().toImage(), QRect(100, 120, 800, 100)), 0) << "an empty page first";

  ASSERT_TRUE(view_.controller().OpenChapter(path_));
  const Chapter& chapter = view_.controller().chapter();
  const chunk* first = chapter.currentBlock;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->y, 130);
  const QImage shot = view_.grab().toImage();
  // The first line's characters, indented by two cells.
  EXPECT_GT(Ink(shot, QRect(first->x + 62, first->y, 6 * 30, 30)), 200);
  // The caret: a dark bar at the first character's left edge.
  const int caretX = static_cast<int>(chapter.currentChar->left);
  EXPECT_EQ(shot.pixelColor(caretX, first->y + 15), QColor(0, 0, 0));

  const Status missing = view_.controller().OpenChapter(path_ + u"-missing");
  ASSERT_FALSE(missing);
  view_.Report(missing.error());
  EXPECT_EQ(messages_.texts(), std::vector<std::u16string>{u"文件不存在或正在使用中"});
}

TEST_F(ImportViewTest, MouseAndWheelEventsReachTheChapter) {
  // Longer than the view, so that there is somewhere to scroll to.
  std::u16string text;
  for (int i = 0; i < 60; ++i) text += u"第二段文字。\n";
  ASSERT_TRUE(WriteImportedChapter(path_, text));
  ASSERT_TRUE(view_.controller().OpenChapter(path_));
  const Chapter& chapter = view_.controller().chapter();
  const chunk* second = chapter.root->first->next->first;
  const charItem* third = second->firstChar->next->next;
  const QPointF at(third->left + 10, second->y + 10);
  QMouseEvent press(QEvent::MouseButtonPress, at, view_.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(view_.viewport(), &press);
  EXPECT_EQ(chapter.currentBlock, second);
  EXPECT_EQ(chapter.currentChar, third);

  const int top = chapter.root->y;
  QWheelEvent down(QPointF(500, 300), QPointF(500, 300), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(view_.viewport(), &down);
  EXPECT_EQ(chapter.root->y, top - 25);
}

TEST_F(ImportViewTest, ChapterTakesTheTextSizesOfTheSettingsAndOfThePreferences) {
  ScreenSetup setup;
  setup.geometry.textSize = 40;
  setup.geometry.codeSize = 20;
  view_.controller().BuildScreens(setup);
  ASSERT_TRUE(view_.controller().OpenChapter(path_));
  const Chapter& chapter = view_.controller().chapter();
  const charItem* c = chapter.currentBlock->firstChar;
  EXPECT_EQ(c->size, 40);
  EXPECT_DOUBLE_EQ(c->left, chapter.currentBlock->x + 2 * 40.0);  // the indent is two cells

  view_.controller().SetTextSizes(24, 20);
  c = chapter.currentBlock->firstChar;
  EXPECT_EQ(c->size, 24);
  EXPECT_DOUBLE_EQ(c->right - c->left, 24.0);
}

}  // namespace
}  // namespace zerrin
