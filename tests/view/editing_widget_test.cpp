// Editing through the real page view widget, offscreen: input-method events (composition, then
// commit), the caret rectangle the input method asks for, and typing that is saved and read back.

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "document/chapter_file.h"
#include "document/chunk_ops.h"
#include "reader_widget_fixture.h"
#include "support/test_environment.h"
#include "view/core/bars/button_bars.h"
#include "view/core/page/page_commands.h"
#include "app/import_view.h"

namespace zerrin {
namespace {

std::u16string TextOf(const chunk& root) {
  std::u16string text;
  for (const chunk* p = root.first; p; p = NextChild(*p)) {
    text += u'\n';
    for (const chunk* line = p->first; line; line = NextChild(*line))
      for (const charItem* c = line->firstChar; c; c = c->next)
        if (c->ch != u'\r') {
          text.push_back(c->ch);
          if (c->low) text.push_back(c->low);
        }
  }
  return text;
}

class EditingWidgetTest : public testing::ReaderWidgetTest {
 protected:
  EditingWidgetTest() : ReaderWidgetTest("zerrin_editing_widget") {}

  void SetUp() override {
    ReaderWidgetTest::SetUp();
    view_.setFocus();
  }
  // The first chapter of the novel on display, the caret after the first character of its text.
  void OpenFirstChapter() {
    ClickButton(button::kLibrary);
    ClickRow(u"小说.txt");
    WaitForImport();
    ClickRow(u"第一章 故事");
    ASSERT_EQ(page().shownScreen(), ScreenId::ChapterPage);
    const chunk* second = FindFirstBlock(NextChild(*page().chapter().root->first));
    const charItem* c = second->firstChar->next;
    Click(QPoint(static_cast<int>(c->left) + 3, second->y + 5));
    ASSERT_EQ(page().chapter().currentChar, c);
  }

  // As the platform's input context asks.
  QRect AskCaretRectangle() {
    QInputMethodQueryEvent query(Qt::ImCursorRectangle);
    QApplication::sendEvent(&view_, &query);
    return query.value(Qt::ImCursorRectangle).toRect();
  }
};

TEST_F(EditingWidgetTest, ACompositionIsShownAtTheCaretAndOnlyTheCommitEntersTheChapter) {
  OpenFirstChapter();
  const std::u16string before = TextOf(*page().chapter().root);
  const charItem* caretChar = page().chapter().currentChar;

  // The input method asks where the caret is, to open its candidate window there.
  const QRect asked = AskCaretRectangle();
  const std::optional<IntRect> caret = page().CaretRect();
  ASSERT_TRUE(caret);
  EXPECT_EQ(asked, QRect(caret->left, caret->top, caret->width(), caret->height()));
  EXPECT_EQ(asked.left(), static_cast<int>(caretChar->left));

  QInputMethodEvent composing(QStringLiteral("zhong"), {});
  QApplication::sendEvent(&view_, &composing);
  EXPECT_EQ(view_.editing().composition(), u"zhong");
  EXPECT_EQ(TextOf(*page().chapter().root), before) << "a composition is not text";
  EXPECT_FALSE(page().chapter().modified);

  QInputMethodEvent commit;
  commit.setCommitString(QString::fromStdU16String(u"中\U00020BB7"));
  QApplication::sendEvent(&view_, &commit);
  EXPECT_EQ(view_.editing().composition(), u"");
  std::u16string expected = before;
  expected.insert(expected.find(u'\n', 1) + 2, u"中\U00020BB7");
  EXPECT_EQ(TextOf(*page().chapter().root), expected);
  EXPECT_TRUE(page().chapter().modified);

  // The caret moved on, and the rectangle with it.
  const QRect after = AskCaretRectangle();
  EXPECT_GT(after.left(), asked.left());
  EXPECT_EQ(after.left(), page().CaretRect()->left);
}

TEST_F(EditingWidgetTest, TypingAndBackspaceAreSavedAndReadBack) {
  OpenFirstChapter();
  QTest::keyClicks(&view_, "ab");
  QTest::keyClick(&view_, Qt::Key_Tab);
  QTest::keyClick(&view_, Qt::Key_Backspace);
  QTest::keyClick(&view_, Qt::Key_Backspace);
  QTest::keyClicks(&view_, "c");
  QTest::keyClick(&view_, Qt::Key_Return);
  const std::u16string edited = TextOf(*page().chapter().root);
  EXPECT_NE(edited.find(u"ac"), std::u16string::npos);
  EXPECT_EQ(edited.find(u'\t'), std::u16string::npos) << "one tab, taken back by one Backspace";
  ASSERT_TRUE(view_.reader().navigation->SaveChapter());

  const std::u16string path = view_.reader().navigation->chapterPath();
  Result<LoadedChapter> read = ReadChapter(path, page().geometry());
  ASSERT_TRUE(read);
  EXPECT_EQ(TextOf(*read->chapter.root), edited);
}

}  // namespace
}  // namespace zerrin
