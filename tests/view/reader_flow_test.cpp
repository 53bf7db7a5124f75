// The reader driven as a person drives it: the real page view widget, offscreen, with mouse and
// wheel events; the library is a small one on disk. One flow per test.

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "document/chapter_file.h"
#include "library/library_names.h"
#include "library/reading_places.h"
#include "view/core/navigation/page_navigation.h"
#include "reader_widget_fixture.h"
#include "support/test_environment.h"
#include "view/core/paint/drawn_list.h"
#include "view/core/page/page_commands.h"
#include "app/import_view.h"
#include "view/widget/word_count_dlg.h"

namespace zerrin {
namespace {

// Each test gets a fresh reader on a temporary folder named "zerrin_reader". The helpers below
// drive it only through widget events and button clicks, then read back what the page shows.
class ReaderFlowTest : public testing::ReaderWidgetTest {
 protected:
  ReaderFlowTest() : ReaderWidgetTest("zerrin_reader") {}

  // Sends one vertical wheel event of `delta` at viewport point (500, 500). It goes through
  // sendEvent, so the scroll has already happened when this returns. Negative deltas move towards
  // the chapter's end: −120 lowers root.y by 25.
  void Wheel(int delta) {
    const QPointF at(500, 500);
    QWheelEvent event(at, view_.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_.viewport(), &event);
  }
  // The texts of the rows of the list on display.
  std::vector<std::u16string> Rows() {
    std::vector<std::u16string> rows;
    // With no list on display, the loop never runs and the result is empty.
    const chunk* list = ShownList();
    for (const chunk* row = list ? list->first : nullptr; row; row = row->next) {
      std::u16string text;
      // A row's text is the chain of its characters from firstChar along next.
      for (const charItem* c = row->firstChar; c; c = c->next) text.push_back(c->ch);
      rows.push_back(text);
    }
    return rows;
  }
  // The book opened from the library root: its contents on display.
  void OpenBook() {
    // An ASSERT inside a void helper only returns from the helper. A test that calls OpenBook goes
    // on running after a failure here.
    ClickButton(button::kLibrary);
    ClickRow(u"小说.txt");
    WaitForImport();
    ASSERT_EQ(page().shownScreen(), ScreenId::Contents);
  }
  std::u16string ChapterFile(int n) {
    // Builds the imported chapter's path from a four-digit number and the chapter numeral. n = 3
    // gives ".../藏书库/小说/0003_第三章 故事.xml". n must be 1 to 5, because kChapterNumbers holds five
    // entries.
    return folder_.File(u"藏书库/小说/") + Format(u"%04d_第", n) + testing::kChapterNumbers[n - 1] + u"章 故事.xml";
  }

  // Records every message the reader shows. Tests expect it to stay empty on paths that must pass
  // silently.
  RecordingMessageBox& messages_ = environment_.messages();
};

// The library page lists a heading row and then its entries. Home lists a heading and four roots
// in 〔〕, and the last of them leads back to the library.
TEST_F(ReaderFlowTest, HomeListsTheFourRoots) {
  EXPECT_EQ(page().shownScreen(), ScreenId::LibraryPage) << "the first update shows the library";
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"藏书库", u"小说.txt"}));
  ClickButton(button::kHome);
  const std::u16string home = QDir::homePath().toStdU16String();
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"首页", u"〔/〕", u"〔" + home + u"〕", u"〔桌面〕", u"〔藏书库〕"}));
  ClickRow(u"〔藏书库〕");
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"藏书库", u"小说.txt"}));
}

// Chapter navigation goes both ways, stops at the first chapter, and kNavigate climbs from chapter
// to contents to library. A book folder that already exists is opened without a second import.
TEST_F(ReaderFlowTest, ImportedBookIsReadChapterByChapterAndNavigatedBack) {
  OpenBook();
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"小说", u"第一章 故事", u"第二章 故事", u"第三章 故事",
                                                 u"第四章 故事", u"第五章 故事"}));
  ClickRow(u"第三章 故事");
  ASSERT_EQ(page().shownScreen(), ScreenId::ChapterPage);
  EXPECT_EQ(navigation().chapterPath(), ChapterFile(3));

  ClickButton(button::kNext);
  EXPECT_EQ(navigation().chapterPath(), ChapterFile(4));
  // Five presses from chapter 4 would go past chapter 1, so the extra presses show the lower
  // bound.
  for (int i = 0; i < 5; ++i) ClickButton(button::kPrevious);
  EXPECT_EQ(navigation().chapterPath(), ChapterFile(1)) << "previous stops at the first chapter";
  ClickButton(button::kPrevious);
  EXPECT_EQ(navigation().chapterPath(), ChapterFile(1));

  ClickButton(button::kNavigate);
  EXPECT_EQ(page().shownScreen(), ScreenId::Contents);
  // Contents entries count from 0, so entry 0 is the chapter just left (chapter 1).
  EXPECT_EQ(navigation().selectedContentsEntry(), 0);
  ClickButton(button::kNavigate);
  EXPECT_EQ(page().shownScreen(), ScreenId::LibraryPage);
  // The book's folder is listed beside its text now, and the text opens it without importing.
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"藏书库", u"〔小说〕", u"小说.txt"}));
  // Taken before the click, so that a second import writing into the book folder would show up as
  // a changed write time.
  const auto written = std::filesystem::last_write_time(folder_.path() / "藏书库/小说");
  ClickRow(u"小说.txt");
  EXPECT_EQ(page().shownScreen(), ScreenId::Contents);
  EXPECT_FALSE(navigation().importing());
  EXPECT_EQ(std::filesystem::last_write_time(folder_.path() / "藏书库/小说"), written);
}

// Each notch of 120 units moves the chapter 25 pixels. −360 is three notches, so 25 + 75 = 100 in
// all. Scrolling up is clamped at the first position, and scrolling down is clamped where the
// chapter's end meets the page's bottom.
TEST_F(ReaderFlowTest, WheelScrollsTwentyFivePixelsANotchAndStopsAtTheEnds) {
  OpenBook();
  ClickRow(u"第二章 故事");
  const chunk& root = *page().chapter().root;
  const int top = root.y;
  Wheel(-120);
  EXPECT_EQ(root.y, top - 25);
  Wheel(-360);
  EXPECT_EQ(root.y, top - 100);
  Wheel(120 * 10);
  EXPECT_EQ(root.y, top) << "not above the top";
  // 2000 notches are far more than the chapter's height needs, so the scroll must have hit its
  // lower limit.
  for (int i = 0; i < 2000; ++i) Wheel(-120);
  EXPECT_EQ(root.y, top - (root.height - (page().height() - page().TreeTop())))
      << "the last screen ends with the chapter's end at the page's bottom";
}

// The places file is read into a fresh ReadingPlaces on each KeepReadingPlaces call. Handing over
// a new one built from the same path stands in for a restart.
TEST_F(ReaderFlowTest, TheReadingPlaceIsKeptAndReopenedAndADamagedOneLeavesTheLibrary) {
  std::filesystem::create_directories(folder_.path() / "control");
  const std::u16string places = ReadingPlaces::PathIn(folder_.folder());
  navigation().KeepReadingPlaces(std::make_unique<ReadingPlaces>(places));
  OpenBook();
  ClickRow(u"第三章 故事");
  Wheel(-360);
  // Three notches were scrolled, so the chapter screen must report a positive scroll before the
  // place is remembered.
  const int scroll = page().chapterScreen().scroll();
  ASSERT_GT(scroll, 0);
  navigation().RememberPlace();

  // As at the next start: the file read afresh, the library on display.
  ClickButton(button::kLibrary);
  navigation().KeepReadingPlaces(std::make_unique<ReadingPlaces>(places));
  ASSERT_TRUE(navigation().RestoreLastPlace());
  EXPECT_EQ(page().shownScreen(), ScreenId::ChapterPage);
  EXPECT_EQ(navigation().chapterPath(), ChapterFile(3));
  EXPECT_EQ(page().chapterScreen().scroll(), scroll);
  // Chapter 3 is entry 2 because contents entries count from 0.
  EXPECT_EQ(navigation().selectedContentsEntry(), 2) << "the contents mark the chapter last read";
  EXPECT_EQ(view_.window()->windowTitle(), QStringLiteral("Zerrin  小说------0003_第三章 故事"));
  ClickButton(button::kNext);
  EXPECT_EQ(navigation().chapterPath(), ChapterFile(4));

  // A chapter that no longer reads, then a damaged place file: the library, and no message.
  ASSERT_TRUE(WriteFileAtomic(ChapterFile(4), "not a chapter"));
  ClickButton(button::kLibrary);
  EXPECT_FALSE(navigation().RestoreLastPlace());
  EXPECT_EQ(page().shownScreen(), ScreenId::LibraryPage);
  // A valid-looking first line followed by a control byte. The whole file is rejected, again
  // without any message.
  ASSERT_TRUE(WriteFileAtomic(places, "zerrin reading places 1\n\x01garbage"));
  navigation().KeepReadingPlaces(std::make_unique<ReadingPlaces>(places));
  EXPECT_FALSE(navigation().RestoreLastPlace());
  EXPECT_EQ(page().shownScreen(), ScreenId::LibraryPage);
  EXPECT_TRUE(messages_.texts().empty());
}

// The width button toggles between the screen's width and 1000 pixels. The line length follows at
// width − 300 on the screen and 850 at 1000. The ASSERT_NE makes sure the two widths can be told
// apart.
TEST_F(ReaderFlowTest, WindowWidthSwitchedTwiceIsBackAtAThousandPixels) {
  OpenBook();
  ClickRow(u"第一章 故事");
  const int screen = view_.ScreenWidth();
  ASSERT_NE(screen, 1000);
  ClickButton(button::kWidth);
  EXPECT_EQ(page().geometry().pageWidth, screen);
  EXPECT_EQ(page().geometry().lineLength, screen - 300);
  EXPECT_EQ(view_.window()->width(), screen);
  ClickButton(button::kWidth);
  EXPECT_EQ(page().geometry().pageWidth, 1000);
  EXPECT_EQ(page().geometry().lineLength, 850);
  EXPECT_EQ(view_.window()->width(), 1000);
  const chunk& root = *page().chapter().root;
  // After returning to 1000 pixels, the chapter is re-placed so that it does not stick out past
  // the page.
  EXPECT_LE(root.x + root.width, 1000) << "the chapter lies on the page";
}

TEST_F(ReaderFlowTest, AnnotationMarksTheSelectionAsOneRunAndNothingClearsIt) {
  OpenBook();
  ClickRow(u"第一章 故事");
  // Three neighbouring characters of the first line, selected (selecting by mouse is the
  // editing's; here the marks are what is tried).
  Chapter& chapter = page().chapter();
  charItem* first = chapter.currentBlock->firstChar;
  // The second, third and fourth characters of the first line, leaving the first and the fifth
  // unselected as boundaries.
  std::vector<charItem*> chosen{first->next, first->next->next, first->next->next->next};
  for (charItem* c : chosen) c->selected = 1;

  ClickButton(button::kAnnotate);
  const chunk& panel = *view_.reader().bars->bars().annotationPanel;
  ASSERT_FALSE(panel.hidden);
  // ListEntry finds the panel row with the given index. The click lands in its centre, as a mouse
  // click would.
  const chunk* five = ListEntry(panel, 5);
  ASSERT_NE(five, nullptr);
  Click(QPoint(five->x + five->width / 2, five->y + five->height / 2));
  EXPECT_EQ(view_.reader().reader->annotationStyle(), 5);
  EXPECT_EQ(first->fMark, 0);
  for (const charItem* c : chosen) EXPECT_EQ(c->fMark, 5);
  EXPECT_EQ(chosen.back()->next->fMark, 0) << "one run of exactly the three";
  EXPECT_TRUE(chapter.modified);

  // Entry 0 is the panel's "no annotation" look. Choosing it resets the marks on the same
  // selection.
  const chunk* none = ListEntry(panel, 0);
  Click(QPoint(none->x + none->width / 2, none->y + none->height / 2));
  for (const charItem* c : chosen) EXPECT_EQ(c->fMark, 0);

  // Nothing selected: the paragraph takes the style as its line.
  for (charItem* c : chosen) c->selected = 0;
  // With nothing selected, the style is stored in the paragraph's `line` rather than in character
  // marks.
  Click(QPoint(five->x + five->width / 2, five->y + five->height / 2));
  EXPECT_EQ(chapter.currentBlock->parent->line, 5);
}

// Annotation look 7 is applied with no selection, which sets the paragraph's line style. Leaving
// by kNext must write the chapter before chapter 2 opens.
TEST_F(ReaderFlowTest, AnEditedChapterLeftByNextIsOnDisk) {
  OpenBook();
  ClickRow(u"第一章 故事");
  ClickButton(button::kAnnotate);
  const chunk* seven = ListEntry(*view_.reader().bars->bars().annotationPanel, 7);
  Click(QPoint(seven->x + seven->width / 2, seven->y + seven->height / 2));
  ASSERT_TRUE(page().chapter().modified);

  ClickButton(button::kNext);
  EXPECT_EQ(navigation().chapterPath(), ChapterFile(2));
  // Reads the file back from disk, so the check covers what was written and not the tree in
  // memory.
  Result<LoadedChapter> saved = ReadChapter(ChapterFile(1), page().geometry());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->chapter.root->first->line, 7);
  EXPECT_TRUE(messages_.texts().empty());
}

// The save fails because a non-empty folder now stands at the chapter's path. Both kNext and
// kNavigate then refuse to leave, keep the edits, and show one message each.
TEST_F(ReaderFlowTest, AFailedSaveKeepsTheEditedChapterOnThePage) {
  OpenBook();
  ClickRow(u"第一章 故事");
  ClickButton(button::kAnnotate);
  const chunk* seven = ListEntry(*view_.reader().bars->bars().annotationPanel, 7);
  Click(QPoint(seven->x + seven->width / 2, seven->y + seven->height / 2));
  // The chapter's file turns into a folder that holds something: no write can replace it.
  const std::filesystem::path file = std::filesystem::path(WideToUtf8(ChapterFile(1)));
  std::filesystem::remove(file);
  std::filesystem::create_directories(file / "blocker");

  ClickButton(button::kNext);
  EXPECT_EQ(navigation().chapterPath(), ChapterFile(1)) << "the edited chapter stays";
  EXPECT_TRUE(page().chapter().modified);
  ASSERT_EQ(messages_.texts().size(), 1u);
  EXPECT_NE(messages_.texts()[0].find(u"章节未能保存"), std::u16string::npos);
  ClickButton(button::kNavigate);
  EXPECT_EQ(page().shownScreen(), ScreenId::ChapterPage) << "导航 does not leave it either";
  // One new message per refused leave: kNavigate adds the second.
  EXPECT_EQ(messages_.texts().size(), 2u);
}

// Command returns false for button numbers with no action. 44 lies between the numbers 43 and 45,
// which both have actions. Neither screen nor list changes.
TEST_F(ReaderFlowTest, AnUnknownPictureNumberDoesNothing) {
  OpenBook();
  const std::vector<std::u16string> before = Rows();
  EXPECT_FALSE(page().Command(command::ButtonCommand(999)));
  EXPECT_FALSE(page().Command(command::ButtonCommand(44)));
  EXPECT_EQ(page().shownScreen(), ScreenId::Contents);
  EXPECT_EQ(Rows(), before);
  EXPECT_TRUE(messages_.texts().empty());
}

// The Han count goes in hanField and the total in charField, which is read-only.
TEST(WordCountDialog, ShowsHanCharactersFirstThenAllCharacters) {
  const CWordCountDlg dialog(WordCount{4, 5});
  EXPECT_EQ(dialog.hanField().text(), QStringLiteral("4"));
  EXPECT_EQ(dialog.charField().text(), QStringLiteral("5"));
  EXPECT_TRUE(dialog.hanField().isReadOnly());
}

}  // namespace
}  // namespace zerrin
