/*
 * Tests of the main window and of whole application runs, each against a throwaway environment:
 * the frameless frame's geometry, mask and split panes, its icon, its numbered command table and
 * header menu, the page widget's painting, a dialog's Chinese texts and interface font, and the
 * settings and colour files left after a run. The MainFrame and ImportViewWidget tests build their
 * own FrameParts, so every frame gets fresh services and colours. DesktopTest instead starts a
 * CImportApp over the fixture's program folder. It lets a callback inspect the running app, closes
 * it through the close command, and the test then reads back the files written at exit.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "app/colour_pages.h"
#include "app/header_commands.h"
#include "app/settings.h"
#include "platform/product.h"
#include "app/import_app.h"
#include "app/main_frame.h"
#include "app/xsplitter_wnd.h"
#include "library/ui/import_tree_view.h"
#include "app/preferences_dlg.h"
#include "app/settings_dlg.h"
#include "codecolour/colour_file.h"
#include "document/xml_cursor.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/interface_language.h"
#include "platform/profile_file.h"
#include "program_folder.h"
#include "support/test_environment.h"
#include "platform/qt_canvas.h"
#include "view/core/page/page_commands.h"
#include "app/import_view.h"
#include "app/recent_folders.h"

namespace zerrin {
namespace {

// What a frame needs: the services (a fresh program folder among them) and the colours.
struct FrameParts {
  // Declared before `messages`, because members are built in declaration order and `messages`
  // binds to this environment's message box.
  test::TestEnvironment environment{"zerrin_frame"};
  ColourSettings colours;
  // A reference into the environment, so it is valid only while this FrameParts lives.
  RecordingMessageBox& messages = environment.messages();
};

TEST(MainFrame, IsCaptionlessWithItsEdgeCutOffAndAnEmptyTreePane) {
  FrameParts parts;
  CMainFrame frame(parts.environment.env(), parts.colours);
  // The window is placed partly off screen; the geometry check below shows it is kept as given,
  // not pulled back onto the screen.
  frame.PlaceMainWindow({-100, 0, 1000, 570});
  frame.ShowAndUpdate();
  QApplication::processEvents();
  EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(frame.geometry(), QRect(-100, 0, 1000, 570));
  // The mask trims 3 px from every side: 1000 - 2*3 = 994 wide and 570 - 2*3 = 564 tall, starting
  // at (3, 3) in window coordinates.
  EXPECT_EQ(frame.mask(), QRegion(3, 3, 994, 564));
  // The panes lie inside the region, so the bar with its collapse button can be reached.
  EXPECT_EQ(frame.splitter().geometry(), QRect(3, 3, 994, 564));
  EXPECT_EQ(frame.splitter().handleWidth(), CXSplitterWnd::kBarWidth);
  const QList<int> sizes = frame.splitter().sizes();
  ASSERT_EQ(sizes.size(), 2);
  // The tree pane starts collapsed to zero width, so the view takes the whole 994 less the bar's
  // width.
  EXPECT_EQ(sizes[0], 0);
  EXPECT_EQ(frame.tree().width(), 0);
  EXPECT_EQ(frame.tree().topLevelItemCount(), 0);
  EXPECT_EQ(frame.view().width(), 994 - CXSplitterWnd::kBarWidth);
}

TEST(MainFrame, TakesItsIconFromTheProgramFolderForItselfAndItsDialogs) {
  FrameParts parts;
  // The picture is saved before the frame is constructed, so it is already there when the
  // constructor sets the icons; only the presence of a size is checked, not the colour.
  const std::u16string path = parts.environment.programFolder() + u"control/IMG/Res/147.png";
  ASSERT_TRUE(CreateFolderPath(path));
  QImage picture(32, 32, QImage::Format_ARGB32);
  picture.fill(QColor(0xA0, 0x30, 0x20));
  ASSERT_TRUE(picture.save(QString::fromStdU16String(path)));
  CMainFrame frame(parts.environment.env(), parts.colours);
  EXPECT_FALSE(frame.windowIcon().availableSizes().isEmpty());
  EXPECT_FALSE(QGuiApplication::windowIcon().availableSizes().isEmpty());
}

TEST(MainFrame, RoutesCommandsByNumberThroughItsTable) {
  FrameParts parts;
  CMainFrame frame(parts.environment.env(), parts.colours);
  int closes = 0;
  std::vector<int> appCommands;
  QObject::connect(&frame, &CMainFrame::closeRequested, [&] { ++closes; });
  // An entry added to the frame's table is dispatched by OnCommand like the built-in close
  // command; recording its id proves the call went through this entry.
  frame.commands().Add({command::kAbout, u"关于", "F1", [&] { appCommands.push_back(command::kAbout); }});
  EXPECT_TRUE(frame.OnCommand(command::kClose));
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(frame.OnCommand(command::kAbout));
  EXPECT_EQ(appCommands, std::vector<int>{command::kAbout});
  // OnCommand's result tells whether some entry owns the number: 33423 is claimed with no visible
  // effect, 12345 returns false, and neither changes the close count.
  EXPECT_TRUE(frame.OnCommand(33423));   // accepted, does nothing
  EXPECT_FALSE(frame.OnCommand(12345));  // nobody's command
  EXPECT_EQ(closes, 1);
}

TEST(MainFrame, TheHeaderCommandsReachThePageTheBrowserAndTheTree) {
  FrameParts parts;
  CMainFrame frame(parts.environment.env(), parts.colours);
  EXPECT_TRUE(frame.OnCommand(command::kSwitchButtonStyle));
  EXPECT_EQ(frame.view().controller().buttonStyle(), 2);
  // The web page command goes through the recording shell, so its one recorded call, aimed at
  // kProductSite, is how the launch is seen; the button style then reads 1 again.
  EXPECT_TRUE(frame.OnCommand(command::kProductWebPage));
  EXPECT_EQ(frame.view().controller().buttonStyle(), 1);
  ASSERT_EQ(parts.environment.shell().calls().size(), 1u);
  EXPECT_EQ(parts.environment.shell().calls().front().target, kProductSite);

  // With a folder open, the new chapter goes below the selected folder and is being named.
  const std::u16string library = parts.environment.programFolder() + u"藏书库/";
  // The 书 folder becomes the single child of the opened root, and is selected below as the place
  // for the new chapter.
  ASSERT_TRUE(CreateFolderPath(library + u"书/"));
  ASSERT_TRUE(frame.OpenTreeFolder(library));
  QTreeWidgetItem* book = frame.tree().topLevelItem(0)->child(0);
  ASSERT_NE(book, nullptr);
  frame.tree().setCurrentItem(book);
  EXPECT_TRUE(frame.OnCommand(command::kNewChapterInFreshTree));
  ASSERT_EQ(book->childCount(), 1);
  // In an empty folder the first chapter gets the 0001_ prefix and the default name 新文章, and the
  // rename editor stays open for the real name.
  EXPECT_EQ(book->child(0)->text(0), QStringLiteral("0001_新文章.xml"));
  EXPECT_EQ(frame.tree().currentItem(), book->child(0));
  EXPECT_NE(frame.tree().renameEditor(), nullptr);
}

TEST(MainFrame, TheHeaderMenuShowsRecentFoldersAndTheStateOfItsSwitches) {
  FrameParts parts;
  CMainFrame frame(parts.environment.env(), parts.colours);
  // The menu is rebuilt on each call, so every lookup sees the state after the latest change; a
  // missing id adds a failure and returns a default item so the test goes on.
  const auto item = [&](int id) {
    for (const CMainFrame::MenuItem& i : frame.MenuItems(PageMenu::Header, false))
      if (i.id == id) return i;
    ADD_FAILURE() << "no item " << id;
    return CMainFrame::MenuItem{};
  };
  constexpr int kRecent1 = 32844, kRecent2 = 32845, kClearRecent = 32848;
  EXPECT_FALSE(item(kClearRecent).enabled) << "nothing to clear";
  EXPECT_FALSE(item(kRecent1).enabled);

  // Sixty repetitions of 书 make the path long enough for ShortenedPath to insert an ellipsis; the
  // checks show the latest folder takes slot 1 and the path's end survives.
  const std::u16string longPath = u"/home/reader/" + std::u16string(60, u'书') + u"/三国演义";
  frame.recentFolders().AddRecentFolder(u"/home/reader/水浒");
  frame.recentFolders().AddRecentFolder(longPath);
  EXPECT_TRUE(item(kClearRecent).enabled);
  const CMainFrame::MenuItem first = item(kRecent1);
  EXPECT_TRUE(first.enabled);
  EXPECT_EQ(first.text, u"1 " + ShortenedPath(longPath));
  EXPECT_NE(first.text.find(u"…"), std::u16string::npos);
  EXPECT_TRUE(first.text.ends_with(u"/三国演义")) << "the end of the path names the folder";
  EXPECT_EQ(item(kRecent2).text, u"2 /home/reader/水浒");

  EXPECT_TRUE(item(command::kFullScreen).checkable);
  EXPECT_FALSE(item(command::kFullScreen).checked);
  EXPECT_TRUE(item(command::kDocking).checkable);
  EXPECT_FALSE(item(command::kDocking).checked);
  // Docking is toggled directly, and the rebuilt menu reports it checked, then unchecked again.
  frame.ToggleDocking();
  EXPECT_TRUE(item(command::kDocking).checked);
  frame.ToggleDocking();
  EXPECT_FALSE(item(command::kDocking).checked);
}

TEST(ImportViewWidget, PaintsThePageWithItsCaption) {
  FrameParts parts;
  CImportView view(parts.environment.env(), parts.colours);
  view.resize(400, 300);
  // The view is never shown here, so its drawing surface is created explicitly before grab paints
  // it at 400x300.
  view.controller().CreateDrawingSurface();
  const QImage shot = view.grab().toImage();
  EXPECT_EQ(view.controller().caption(), u"  Zerrin");
  const QColor paper = ToQColor(kPaperColour);
  // Near the bottom-right corner the page is plain paper, while in the 160x40 top-left block more
  // than 20 pixels must differ from paper, where the caption is drawn.
  EXPECT_EQ(shot.pixelColor(390, 290), paper);
  int ink = 0;  // caption pixels in the top-left corner
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 160; ++x) ink += shot.pixelColor(x, y) != paper;
  EXPECT_GT(ink, 20);
}

TEST(Dialogs, ReadInChineseWithTheInterfaceFace) {
  // The language object is held for the whole test; the assertion requires Qt's Chinese
  // translations, which give the standard buttons 确定 and 取消.
  const InterfaceLanguage language(*qApp);
  ASSERT_TRUE(language.translated()) << "Qt's Chinese translations are installed by the set-up";
  test::TempFolder folder("zerrin_dialog");
  Settings settings;
  ProcessValues values;
  RecordingMessageBox messages;
  CPreferencesDlg dialog(settings, values, folder.File(u"preSet.ini"), messages);
  dialog.Open(u"楷体");
  QApplication::processEvents();
  const auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
  // QFontInfo reports the family actually matched, so the check fails if the interface face was
  // requested but not found.
  EXPECT_EQ(QFontInfo(dialog.font()).family(), QString::fromUtf8(kInterfaceFamily));
  // ZERRIN_SHOTS=DIR keeps a picture of the dialog for a person to look at.
  if (const char* shots = std::getenv("ZERRIN_SHOTS")) dialog.grab().save(QString::fromUtf8(shots) + "/preferences.png");
  dialog.hide();
}

// ProgramFolderTest supplies Folder, IniPath, WriteIni and ReadIni, giving each test its own
// program folder and settings file.
class DesktopTest : public testing::ProgramFolderTest {
 protected:
  // Starts the application, closes it with `closing` once the loop runs, and exits.
  void RunOnce(const std::function<void(CImportApp&)>& whileUp) {
    test::TestEnvironment machine;
    Environment env = machine.env();
    // Services come from a fresh TestEnvironment, but the program folder is the fixture's, so
    // files written before the run and read after it are in the same place.
    env.programFolder = Folder();
    CImportApp app(env);
    ASSERT_TRUE(app.InitInstance());
    whileUp(app);
    // Queued with a zero timer, the close runs only once exec has started the loop it is meant to
    // end.
    QTimer::singleShot(0, &app, [&app] { app.mainFrame()->OnCommand(command::kClose); });
    QTimer safety;
    safety.setSingleShot(true);
    // If the close never ends the loop, this timer exits with 99 after 20 seconds, failing the
    // check on exec instead of hanging the run.
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safety.start(20000);
    EXPECT_EQ(QApplication::exec(), 0);
    // Once the loop has ended the app has dropped its main frame, and ExitInstance must then
    // return 0.
    EXPECT_EQ(app.mainFrame(), nullptr);
    EXPECT_EQ(app.ExitInstance(), 0);
  }
};

TEST_F(DesktopTest, StartsTheWindowAndWritesTheSettingsWhenClosed) {
  RunOnce([](CImportApp& app) {
    CMainFrame* frame = app.mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Zerrin"));
    EXPECT_EQ(frame->width(), 1000);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Centred horizontally: on a 1920-wide screen x = (1920 - 1000) / 2 = 460, with y at 0 and the
    // height taken from the lifecycle's PageHeight.
    EXPECT_EQ(frame->x(), (screen->geometry().width() - 1000) / 2);
    EXPECT_EQ(frame->y(), 0);
    EXPECT_EQ(frame->height(), app.lifecycle().values().PageHeight);
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame->splitter().sizes().value(0), 0);
  });
  // Read after the app has closed; with no file written beforehand it holds the defaults: TextSize
  // 30, nSelect 3, Index0 -1 and no FontName.
  const ProfileFile file(IniPath());
  ASSERT_TRUE(file.exists());
  EXPECT_EQ(file.GetInt(u"Size", u"TextSize", 0), 30);
  EXPECT_EQ(file.GetInt(u"Color", u"nSelect", 0), 3);
  EXPECT_EQ(file.GetInt(u"Background", u"Index0", 0), -1);
  EXPECT_FALSE(file.Get(u"FontName", u"FontName"));
}

TEST_F(DesktopTest, ASecondStartReadsTheFileBackAndKeepsForeignLines) {
  // The file mixes a comment line, known keys, a Kaitoubai value and a foreign [Mine] section, all
  // with CRLF line ends.
  WriteIni(u"; 我的设置\r\n[Size]\r\nTextSize=40\r\nCodeSize=18\r\n[Kaitoubai]\r\nnKaitoubai=5\r\n[Mine]\r\n"
           u"key=value\r\n");
  RunOnce([](CImportApp& app) {
    EXPECT_EQ(app.lifecycle().settings().text.textSize, 40);
    // nKaitoubai=5 is read as openingRemarks 1, and that 1 is what the file holds after exit.
    EXPECT_EQ(app.lifecycle().settings().remarks.openingRemarks, 1);
    EXPECT_EQ(app.lifecycle().settings().text.face, u"0");
  });
  const std::u16string text = ReadIni();
  // rfind starting at 0 can only match at position 0, so this checks the file still opens with the
  // comment and the original Size lines in order.
  EXPECT_EQ(text.rfind(u"; 我的设置\r\n[Size]\r\nTextSize=40\r\n", 0), 0u);
  EXPECT_NE(text.find(u"[Mine]\r\nkey=value\r\n"), std::u16string::npos);
  const ProfileFile file(IniPath());
  EXPECT_EQ(file.GetInt(u"Kaitoubai", u"nKaitoubai", 0), 1);
  EXPECT_EQ(file.Get(u"FontName", u"FontName"), u"0");  // a read "0" is a face name like any other

  // The colour file written at exit carries the code size in effect, not the built-in 22.
  const std::optional<std::string> colourBytes = ReadFileBytes(ColourFilePath(Folder()));
  ASSERT_TRUE(colourBytes);
  CXmlCursor colours;
  // The colour file is decoded as UTF-16LE before the XML cursor looks for its Page element.
  colours.SetDocument(DecodeText(*colourBytes, CodePage::Utf16LE));
  ASSERT_TRUE(colours.FindElement(u"Page"));
  EXPECT_EQ(colours.GetAttribute(u"CodeSize"), u"18");
}

// The face of the settings file is the page's face from the start; the preferences open on it,
// and applying another face sets the page in that face at once.
TEST_F(DesktopTest, ThePageTakesTheSettingsFaceAndThePreferencesChangeIt) {
  WriteIni(u"[FontName]\r\nFontName=宋体\r\n");
  RunOnce([](CImportApp& app) {
    PageController& page = app.mainFrame()->view().controller();
    EXPECT_EQ(page.PageFace(), u"宋体");
    app.mainFrame()->OnCommand(command::kPreferences);
    CPreferencesDlg* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<CPreferencesDlg*>(w)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->chapterFace().currentText(), QStringLiteral("宋体"));

    // Accepting sets the new face at once: both the page face and the chapter screen's style read
    // 隶书 without a restart.
    dialog->chapterFace().setCurrentText(QStringLiteral("隶书"));
    dialog->accept();
    EXPECT_EQ(page.PageFace(), u"隶书");
    EXPECT_EQ(page.chapterScreen().style().face, u"隶书");

    app.mainFrame()->OnCommand(command::kPreferences);
    // The dialog found earlier is reused after the second command; choosing kDefaultFace leaves
    // the page face empty, while the file at exit stores 默认.
    dialog->chapterFace().setCurrentText(QString::fromStdU16String(kDefaultFace));
    dialog->accept();
    EXPECT_EQ(page.PageFace(), u"") << "默认 is the default face";
  });
  EXPECT_EQ(ProfileFile(IniPath()).Get(u"FontName", u"FontName"), u"默认");
}

// The settings window opened from the page carries the colour pages; a change there reaches the
// colours the page draws with and the colour file written at exit.
TEST_F(DesktopTest, SettingsWindowHasTheCodePageWhoseChangesReachTheColourFile) {
  RunOnce([](CImportApp& app) {
    app.mainFrame()->OnCommand(command::kSettingsWindow);
    CCorlorTagDlg* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<CCorlorTagDlg*>(w)) window = d;
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->tabs().count(), 3);
    // The cast below confirms the page at index 1 is a CCodeOnlyDlg, not only a tab with that
    // title.
    EXPECT_EQ(window->tabs().tabText(1), QStringLiteral("代码设置"));
    auto* code = qobject_cast<CCodeOnlyDlg*>(window->tabs().widget(1));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->drawBackground().isChecked());
    // The box starts checked, so one click turns background drawing off; the colour file read
    // after the run shows DrawBg as 0.
    code->drawBackground().click();
    // Showing the window again must not add its pages a second time: the count stays 3.
    app.mainFrame()->OnCommand(command::kSettingsWindow);  // shown again: still three pages
    EXPECT_EQ(window->tabs().count(), 3);
  });
  ColourState written;
  LoadColourFile(ColourFilePath(Folder()), written);
  EXPECT_EQ(written.current.DrawBg, 0);
}

}  // namespace
}  // namespace zerrin
