// The library tree in the main window, offscreen: open an imported novel's folder, select a
// chapter, edit it, select another, and find the first one saved.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/main_frame.h"
#include "app/tree_search.h"
#include "app/tree_link.h"
#include "app/xsplitter_wnd.h"
#include "document/chapter_file.h"
#include "library/txt_import.h"
#include "library/ui/import_tree_view.h"
#include "library/ui/xiaoshuo_dlg.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/corpus.h"
#include "support/test_environment.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_edits.h"
#include "view/core/navigation/page_navigation.h"
#include "app/import_view.h"

namespace zerrin {
namespace {

// The chapter file read back as its XML.
std::u16string ChapterText(const std::u16string& path) {
  Result<LoadedChapter> loaded = ReadChapter(path, PageGeometry{});
  if (!loaded) return u"<unreadable>";
  return ChapterXml(loaded->chapter, PageGeometry{}, false);
}

class TreeWindowTest : public ::testing::Test {
 protected:
  TreeWindowTest() {
    const std::u16string txt = environment.programFolder() + u"水浒.txt";
    // Long enough to be split into chapters rather than kept as one short piece.
    std::string body;
    for (const char* heading : {"第一章 风雪", "第二章 山神庙", "第三章 草料场"}) {
      body += std::string(heading) + "\n";
      for (int line = 0; line < 600; ++line) body += "林冲在此处读书写字，风雪满山。\n";
    }
    EXPECT_TRUE(WriteFileAtomic(txt, body));
    const TxtEntryOutcome outcome = OpenTxtEntry(LibraryRoot(environment.programFolder()), txt);
    EXPECT_TRUE(outcome.book && !outcome.book->isShortPiece);
    book = outcome.book ? outcome.book->path : u"";
    frame.PlaceMainWindow({0, 0, 900, 600});
    frame.splitter().SetTreeWidth(240);
    frame.ShowAndUpdate();
    QApplication::processEvents();
  }
  QTreeWidgetItem* ItemNamed(const QString& name) {
    const auto found = frame.tree().findItems(name, Qt::MatchContains | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }

  test::TestEnvironment environment{"zerrin_tree"};
  ColourSettings colours;
  CMainFrame frame{environment.env(), colours};
  std::u16string book;
};

TEST_F(TreeWindowTest, SelectingAnotherChapterSavesTheTypedOne) {
  ASSERT_TRUE(frame.OpenTreeFolder(book));
  CImportTreeView& tree = frame.tree();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  ASSERT_GE(tree.topLevelItem(0)->childCount(), 3);
  QTreeWidgetItem* first = tree.topLevelItem(0)->child(0);
  QTreeWidgetItem* second = tree.topLevelItem(0)->child(1);
  const std::u16string firstPath = tree.logic()->FullPath(CImportTreeView::FromQt(first));

  tree.setCurrentItem(first);
  QApplication::processEvents();
  EXPECT_EQ(frame.view().reader().navigation->chapterPath(), firstPath);
  EXPECT_TRUE(frame.windowTitle().endsWith(QString::fromStdU16String(ChapterTitle(first->text(0).toStdU16String()))));
  EXPECT_TRUE(frame.treeHost().autosaveArmed());

  // An edit of the page: the caret's paragraph gets an annotation style.
  const std::u16string before = ChapterText(firstPath);
  ASSERT_TRUE(ApplyAnnotation(frame.view().controller().chapter(), 3));
  ASSERT_TRUE(frame.view().controller().chapter().modified);

  tree.setCurrentItem(second);
  QApplication::processEvents();
  const std::u16string after = ChapterText(firstPath);
  EXPECT_NE(after, before);
  EXPECT_NE(after, u"<unreadable>");
  EXPECT_EQ(frame.view().reader().navigation->chapterPath(), tree.logic()->FullPath(CImportTreeView::FromQt(second)));
  EXPECT_FALSE(frame.view().controller().chapter().modified);

  // The page's next-chapter command selects in the tree, which loads the chapter.
  EXPECT_TRUE(frame.OnCommand(32947));
  EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)->child(2));
  EXPECT_EQ(frame.view().reader().navigation->chapterPath(),
            tree.logic()->FullPath(CImportTreeView::FromQt(tree.topLevelItem(0)->child(2))));
}

TEST_F(TreeWindowTest, NewChapterIsRenamedInPlaceAndSavedUnderItsName) {
  ASSERT_TRUE(frame.OpenTreeFolder(book));
  CImportTreeView& tree = frame.tree();
  tree.setCurrentItem(tree.topLevelItem(0)->child(0));
  tree.OnTreeCommand(CImportTreeView::kNewChapter);
  QLineEdit* editor = tree.renameEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("新文章"));
  editor->setText(QStringLiteral("野猪林"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(tree.renameEditor(), nullptr);
  QTreeWidgetItem* made = tree.currentItem();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->text(0).endsWith(QStringLiteral("_野猪林.xml")));

  // The new chapter, once edited, is written under its new name by the autosave.
  const std::u16string path = tree.logic()->FullPath(CImportTreeView::FromQt(made));
  EXPECT_FALSE(FileExists(path));
  InsertCommentary(frame.view().controller().chapter(), PageGeometry{});
  ASSERT_TRUE(frame.view().controller().chapter().modified);
  tree.logic()->Autosave();
  EXPECT_TRUE(FileExists(path));
  EXPECT_FALSE(frame.view().controller().chapter().modified);
  EXPECT_TRUE(frame.treeHost().autosaveArmed());
}

}  // namespace
}  // namespace zerrin

namespace zerrin {
namespace {

// The tree paints its rows itself: the selected row's gradient, the expand pictures and the
// names. ZERRIN_SHOT=<file.png> keeps a picture of the window for looking at.
TEST_F(TreeWindowTest, PaintsTheSelectedRowExpandPicturesAndNames) {
  ASSERT_TRUE(frame.OpenTreeFolder(book));
  CImportTreeView& tree = frame.tree();
  QTreeWidgetItem* chapter = tree.topLevelItem(0)->child(1);
  tree.setCurrentItem(chapter);
  QApplication::processEvents();
  const QImage shot = tree.grab().toImage();
  if (const char* keep = std::getenv("ZERRIN_SHOT")) frame.grab().save(QString::fromLocal8Bit(keep));

  const QRect row = tree.visualItemRect(chapter);
  // Near the right edge the selected row shows its gradient, green at the top, yellow below.
  const QColor top = shot.pixelColor(shot.width() - 3, row.top() + 1);
  const QColor bottom = shot.pixelColor(shot.width() - 3, row.bottom() - 1);
  EXPECT_GT(top.green(), 200);
  EXPECT_LT(top.red(), 60);
  EXPECT_GT(bottom.red(), 200);
  EXPECT_LT(bottom.blue(), 80);
  // The root has children: its 11 x 11 picture is framed in dark grey at the row's left.
  const QRect rootRow = tree.visualItemRect(tree.topLevelItem(0));
  int frameDots = 0;
  for (int x = 0; x < 30; ++x) frameDots += shot.pixelColor(x, rootRow.center().y()) == QColor(0x55, 0x55, 0x55);
  EXPECT_GE(frameDots, 1);
  // Black text lies on the chapter row.
  int ink = 0;
  for (int x = row.left(); x < row.left() + 120; ++x)
    for (int y = row.top(); y <= row.bottom(); ++y) ink += qGray(shot.pixel(x, y)) < 60;
  EXPECT_GT(ink, 20);
  // Branch lines: grey dots run down the chapters' column and lead right to each chapter.
  QTreeWidgetItem* firstChapter = tree.topLevelItem(0)->child(0);
  const QRect firstRow = tree.visualItemRect(firstChapter);
  const auto grey = [&](int x, int y) { return shot.pixelColor(x, y) == QColor(0x80, 0x80, 0x80); };
  int columnDots = 0, leadDots = 0;
  for (int x = firstRow.left() - 19; x < firstRow.left(); ++x)
    for (int y = firstRow.top(); y <= firstRow.bottom(); ++y) columnDots += grey(x, y);
  for (int x = firstRow.left() - 19; x < firstRow.left(); ++x) leadDots += grey(x, firstRow.center().y());
  EXPECT_GE(columnDots, 4);
  EXPECT_GE(leadDots, 2);
}

TEST_F(TreeWindowTest, TypingOnThePageWaitsForTheTreesAutosave) {
  ASSERT_NE(frame.tree().logic(), nullptr);
  EXPECT_EQ(frame.view().editing().autosaveIdle(), &frame.tree().logic()->autosaveIdle());
}

TEST_F(TreeWindowTest, TheBackgroundFollowsTheColourScheme) {
  CImportTreeView& tree = frame.tree();
  EXPECT_EQ(tree.backgroundTop(), QColor(0xFF, 0xFF, 0xFF)) << "the page background of the scheme";
  EXPECT_EQ(tree.backgroundBottom(), QColor(100, 233, 155)) << "the code strip's colour";
  ColourSettings dark = colours;
  dark.Bg = 0x00203040;  // 0x00BBGGRR
  frame.ApplyColours(dark);
  EXPECT_EQ(tree.backgroundTop(), QColor(0x40, 0x30, 0x20));
  const QImage shot = tree.grab().toImage();
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, 0), QColor(0x40, 0x30, 0x20));
}

}  // namespace
}  // namespace zerrin

namespace zerrin {
namespace {

// A novel of about 10 MB imported from the tree: the items appear as the worker writes, the
// event loop keeps turning meanwhile, and the longest gap between two turns is reported.
TEST_F(TreeWindowTest, ImportsATenMegabyteNovelWithoutHoldingTheWindow) {
  ZERRIN_SKIP_WITHOUT_CORPUS("sanguo.txt");
  const std::optional<std::string> sample = ReadFileBytes(FromPath(test::CorpusFile("sanguo.txt")));
  ASSERT_TRUE(sample);
  std::string novel;
  while (novel.size() < 10'000'000) novel += *sample;
  const std::u16string txt = environment.programFolder() + u"大书.txt";
  ASSERT_TRUE(WriteFileAtomic(txt, novel));

  ASSERT_TRUE(frame.OpenTreeFolder(book));
  CImportTreeView& tree = frame.tree();
  tree.setCurrentItem(tree.topLevelItem(0)->child(0));  // a chapter: its folder is the target
  XiaoshuoDlg& dialog = tree.importDialog();
  dialog.SetFiles({txt});

  QElapsedTimer clock;
  qint64 longest = 0;
  QTimer ticker;
  ticker.setInterval(5);
  clock.start();
  qint64 last = 0;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longest = std::max(longest, clock.elapsed() - last);
    last = clock.elapsed();
  });
  bool done = false;
  QObject::connect(&dialog, &XiaoshuoDlg::importFinished, [&] { done = true; });
  ticker.start();
  dialog.Run();
  EXPECT_TRUE(dialog.importing());
  const QDeadlineTimer deadline(120'000);
  while (!done && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  ticker.stop();
  ASSERT_TRUE(done);
  RecordProperty("longest_stall_ms", static_cast<int>(longest));
  std::printf("longest event-loop stall during the import: %lld ms, %d chapter files\n", static_cast<long long>(longest),
              dialog.progress().chaptersWritten);

  EXPECT_EQ(dialog.progress().filesDone, 1);
  EXPECT_GT(dialog.progress().chaptersWritten, 100);
  // The target was the chapter's folder: the book's folder item holds every chapter written.
  QTreeWidgetItem* bookItem = nullptr;
  for (int i = 0; i < tree.topLevelItem(0)->childCount(); ++i)
    if (tree.topLevelItem(0)->child(i)->text(0) == QStringLiteral("大书")) bookItem = tree.topLevelItem(0)->child(i);
  ASSERT_NE(bookItem, nullptr);
  EXPECT_EQ(bookItem->childCount(), dialog.progress().chaptersWritten);
  EXPECT_EQ(static_cast<int>(ListFolderSorted(book + u"大书").size()), dialog.progress().chaptersWritten);
}

}  // namespace
}  // namespace zerrin

namespace zerrin {
namespace {

TEST_F(TreeWindowTest, TheSplitterButtonWidensTheTreeAndRestoresIt) {
  CXSplitterWnd& splitter = frame.splitter();
  const QList<int> before = splitter.sizes();
  ASSERT_EQ(before[0], 240);
  splitter.SwapCollapseDirection();  // a right click on the bar: widen instead of collapse
  splitter.ToggleCollapse();
  EXPECT_EQ(splitter.sizes()[0], before[0] + before[1]);
  splitter.ToggleCollapse();
  EXPECT_EQ(splitter.sizes(), before);
  splitter.SwapCollapseDirection();
  splitter.ToggleCollapse();
  EXPECT_EQ(splitter.sizes()[0], 0);
}

TEST_F(TreeWindowTest, FullScreenPutsThePageOverTheScreenAndBack) {
  const QRect before = frame.geometry();
  EXPECT_TRUE(frame.OnCommand(command::kFullScreen));
  EXPECT_TRUE(frame.fullScreen());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect view(frame.view().mapTo(&frame, QPoint(0, 0)) + frame.geometry().topLeft(), frame.view().size());
  EXPECT_TRUE(view.contains(screen)) << view.x() << "," << view.y() << " " << view.width() << "x" << view.height();
  EXPECT_TRUE(frame.OnCommand(33084));
  EXPECT_EQ(frame.geometry(), before);
  EXPECT_FALSE(frame.fullScreen());
  EXPECT_TRUE(frame.OnCommand(33084));  // leaving again does nothing
  EXPECT_EQ(frame.geometry(), before);
}

TEST_F(TreeWindowTest, DockingSwitchesOnAtTheRightEdgeAndOff) {
  EXPECT_EQ(frame.dockSide(), kDockOff);
  EXPECT_TRUE(frame.OnCommand(command::kDocking));
  EXPECT_EQ(frame.dockSide(), kDockRight);
  EXPECT_TRUE(frame.OnCommand(32948));
  EXPECT_EQ(frame.dockSide(), kDockOff);
}

// "知识挖掘" from the tree's menu: the dialog searches the selected chapter's book on the
// frame's worker; the results appear first in the book's folder and the title tells the time.
TEST_F(TreeWindowTest, TheTreeSearchWritesResultsAndShowsThemInTheTree) {
  ASSERT_TRUE(frame.OpenTreeFolder(book));
  CImportTreeView& tree = frame.tree();
  tree.setCurrentItem(tree.topLevelItem(0)->child(0));
  int kind = 2;
  TreeSearch search(frame, kind);
  tree.OnTreeCommand(CImportTreeView::kSearch);
  ASSERT_NE(search.dialog(), nullptr);
  EXPECT_TRUE(search.dialog()->isVisible());
  EXPECT_EQ(search.dialog()->kind(), 2) << "the dialog starts with the settings' kind";

  search.dialog()->textField().setText(QStringLiteral("林冲"));
  search.dialog()->Open(0);
  search.dialog()->textField().setText(QStringLiteral("林冲"));
  QTest::keyClick(&search.dialog()->textField(), Qt::Key_Return);
  EXPECT_FALSE(search.dialog()->isVisible());
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(frame.view().reader().bars->searchKind(), 0) << "the kind bar follows the dialog";
  EXPECT_FALSE(search.SearchSelected(u"林冲", 0)) << "one search at a time";

  QDeadlineTimer deadline(10000);
  while (!frame.windowTitle().startsWith(QStringLiteral("共用时")) && !deadline.hasExpired())
    QTest::qWait(20);
  EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("共用时"))) << frame.windowTitle().toStdString();
  const std::u16string results = book + u"/0000_类别/林冲/词/林冲_000.xml";
  EXPECT_TRUE(FileExists(results));
  QTreeWidgetItem* first = tree.topLevelItem(0)->child(0);
  EXPECT_EQ(first->text(0), QStringLiteral("0000_类别"));
  EXPECT_TRUE(ItemNamed(QStringLiteral("林冲_000.xml")) != nullptr);

  // Nothing found: the title says so and nothing is written.
  search.search().idle().Wait();
  QApplication::processEvents();
  ASSERT_TRUE(search.SearchSelected(u"武松", 0));
  search.search().idle().Wait();
  QTest::qWait(50);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("书中无此信息"));
  EXPECT_FALSE(FolderExists(book + u"/0000_类别/武松"));
}

// Dropped files: a small picture becomes a picture object at the drop point, a large one the
// page's background, and while there is one any further picture becomes a picture object;
// other files do nothing.
TEST_F(TreeWindowTest, DroppedPicturesBecomePictureObjectsOrTheBackground) {
  const auto picture = [&](const char* name, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const std::u16string path = environment.programFolder() + Utf8ToWide(name);
    EXPECT_TRUE(image.save(QString::fromStdU16String(path)));
    return path;
  };
  PageLayersModule& layers = frame.view().layers();
  EXPECT_FALSE(frame.DropFile(environment.programFolder() + u"水浒.txt", QPoint(10, 10)));
  EXPECT_TRUE(layers.Pendants().empty());

  ASSERT_TRUE(frame.DropFile(picture("small.PNG", 50, 80), QPoint(200, 300)));
  ASSERT_EQ(layers.Pendants().size(), 1u);
  const chunk* object = layers.Pendants().front();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->x, 200);
  EXPECT_EQ(object->y, 300);
  EXPECT_EQ(object->right - object->x, 50);
  EXPECT_EQ(object->bottom - object->y, 80);
  EXPECT_TRUE(layers.droppedBackground().empty());

  const std::u16string large = picture("large.jpg", 1920, 1080);
  ASSERT_TRUE(frame.DropFile(large, QPoint(5, 5)));
  EXPECT_EQ(layers.droppedBackground(), large);
  ASSERT_TRUE(frame.DropFile(picture("second.bmp", 1600, 900), QPoint(40, 60)));
  EXPECT_EQ(layers.droppedBackground(), large);
  EXPECT_EQ(layers.Pendants().size(), 2u);
  const auto& entries = layers.layers().entries();
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const LayerEntry& e) { return e.kind == kPendantLayer; }), 2)
      << "each picture object is an entry of kind 2 in the layer list";
  EXPECT_EQ(entries.back().kind, kBackgroundLayer) << "the background entry ends the list";
}

}  // namespace
}  // namespace zerrin
