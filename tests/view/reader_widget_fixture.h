#pragma once
// The reader's real widget, offscreen, over a program folder whose library holds the small
// novel of reader_fixture.h, after the view's first update; driven as a person drives it, with
// mouse events where things are drawn.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "reader_fixture.h"
#include "support/test_environment.h"
#include "view/core/bars/button_bars.h"
#include "app/import_view.h"

namespace zerrin::testing {

class ReaderWidgetTest : public ::testing::Test {
 protected:
  // `label` names the test's program folder.
  explicit ReaderWidgetTest(std::string_view label) : environment_(label) {}

  void SetUp() override {
    WriteNovel(folder_.folder());
    view_.resize(1000, 1000);
    view_.show();
    // The view's first update, in the order the shell runs it.
    PageController& page = view_.controller();
    page.BuildButtonBars();
    page.CreateDrawingSurface();
    page.BuildScreens(ScreenSetup{});
    page.ShowLibraryPage();
  }

  PageController& page() { return view_.controller(); }
  PageNavigation& navigation() { return *view_.reader().navigation; }

  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, view_.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(view_.viewport(), &event);
  }
  void Move(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton); }
  void Click(QPoint at) {
    Move(at);
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton);
  }
  // Clicks the drawn button of picture `p` where it is drawn (the mouse goes there first, so
  // the edge bars appear).
  void ClickButton(int p) {
    const std::optional<Point> centre = view_.reader().bars->ButtonCentre(p);
    ASSERT_TRUE(centre) << p;
    Click(QPoint(centre->x, centre->y));
  }
  // The drawn list on display: the library page or the contents; null on other screens.
  const chunk* ShownList() {
    switch (page().shownScreen()) {
      case ScreenId::LibraryPage: return page().libraryScreen().root();
      case ScreenId::Contents: return page().contentsScreen().root();
      default: return nullptr;
    }
  }
  // Clicks the row showing `text` on the list on display.
  void ClickRow(std::u16string_view text) {
    const chunk* list = ShownList();
    ASSERT_NE(list, nullptr);
    for (const chunk* row = list->first; row; row = row->next) {
      std::u16string shown;
      for (const charItem* c = row->firstChar; c; c = c->next) shown.push_back(c->ch);
      if (shown != text) continue;
      Click(QPoint(row->x + row->width / 2, row->y + row->height / 2));
      return;
    }
    FAIL() << "no row " << WideToUtf8(text);
  }
  void WaitForImport() {
    for (int i = 0; i < 3000 && navigation().importing(); ++i) QTest::qWait(10);
    ASSERT_FALSE(navigation().importing());
  }

  test::TestEnvironment environment_;
  const test::TempFolder& folder_ = environment_.folder();
  ColourSettings colours_;
  CImportView view_{environment_.env(), colours_};
};

}  // namespace zerrin::testing
