// The reader's parts without a window: the bars' geometry, the dispatcher's table, the library
// pages, the one-step edits, and the navigation driven through a recording window (the import
// worker hands its result back through Post).

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "document/chapter_file.h"
#include "document/imported_chapter.h"
#include "support/recording_desktop_shell.h"
#include "reader_fixture.h"
#include "recording_canvas.h"
#include "recording_window.h"
#include "view/core/bars/button_bars.h"
#include "view/core/layout/page_layout.h"
#include "view/core/paint/drawn_list.h"
#include "view/core/navigation/library_pages.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"
#include "document/chunk_ops.h"
#include "view/core/bars/page_dispatch.h"
#include "view/core/page/page_edits.h"
#include "view/core/reader/page_reader.h"

namespace zerrin {
namespace {

// Only ButtonChunk children count. Any other child of the bar is skipped by the dynamic_cast.
std::vector<int> Pictures(const chunk& bar) {
  std::vector<int> pictures;
  for (const chunk* c = bar.first; c; c = c->next)
    if (auto* b = dynamic_cast<const ButtonChunk*>(c)) pictures.push_back(ButtonPicture(*b));
  return pictures;
}

// Bars are built for a 1000 × 1050 page with default geometry, and each bar's order and
// coordinates are checked against its layout rule.
TEST(ButtonBars, StandWhereTheirRulesPutThem) {
  const ButtonBars bars = BuildButtonBars(1000, 1050, PageGeometry{});
  EXPECT_EQ(Pictures(*bars.topBar), (std::vector<int>{302, 305, 270, 273, 290, 276, 282, 288, 296, 47, 285}));
  // Top bar: h = panel height - 10, 3h wide, from x = 10 with 15 pixels between.
  const int h = kTopPanelHeight - 10;
  int x = 10;
  for (const chunk* c = bars.topBar->first; c; c = c->next) {
    EXPECT_EQ(c->x, x);
    EXPECT_EQ(c->y, kTopPanelY);
    EXPECT_EQ(c->width, 3 * h);
    EXPECT_EQ(c->height, h);
    x += 3 * h + 15;
  }
  // After the loop, x has one gap too many added, so x − 15 is the last button's right edge.
  EXPECT_LE(x - 15, 1000) << "the top bar fits a 1000-pixel page";

  EXPECT_EQ(Pictures(*bars.rightEdge), (std::vector<int>{41, 43, 42, 61, 51}));
  // The right column of five buttons, 40 pixels apart, starts at (1050 − 5·40 + 10) / 2 + 100 =
  // 430 + 100 = 530. Its x is 1000 − 60 = 940.
  int y = (1050 - 5 * 40 + 10) / 2 + 100;
  for (const chunk* c = bars.rightEdge->first; c; c = c->next, y += 40) {
    EXPECT_EQ(c->x, 1000 - 60);
    EXPECT_EQ(c->y, y);
    EXPECT_EQ(c->width, 30);
    // The edge buttons' numbers are neighbours: hovered or pressed, each keeps its own picture
    // rather than showing the next button's.
    const auto& b = static_cast<const ButtonChunk&>(*c);
    EXPECT_EQ(b.small3, b.small1);
    EXPECT_EQ(b.small2, b.small1);
  }
  EXPECT_EQ(Pictures(*bars.leftEdge), (std::vector<int>{296, 270, 276, 45, 46, 290, 273, 285}));
  // The left column steps 60 pixels per button, starting 10 below the top panel.
  EXPECT_EQ(bars.leftEdge->first->y, kTopPanelBottom + 10);
  EXPECT_EQ(bars.leftEdge->first->next->y, kTopPanelBottom + 70);

  // A button knows its three pictures.
  const auto& home = static_cast<const ButtonChunk&>(*bars.topBar->first);
  EXPECT_EQ(home.line, 302);
  EXPECT_EQ(home.small3, 303);
  EXPECT_EQ(home.small2, 304);
  EXPECT_EQ(home.param1, 1);

  // The search, kind and annotation bars all start hidden.
  EXPECT_TRUE(bars.searchBar->hidden);
  EXPECT_TRUE(bars.kindBar->hidden);
  EXPECT_TRUE(bars.annotationPanel->hidden);
  EXPECT_EQ(ButtonAt(*bars.topBar, Point{15, kTopPanelY + 5}), bars.topBar->first);
  // The point lies 5 pixels into the 15-pixel gap after the first button, so it hits nothing.
  EXPECT_EQ(ButtonAt(*bars.topBar, Point{10 + 3 * h + 5, kTopPanelY + 5}), nullptr) << "the gap between buttons";
}

// The reading bar is switched as a whole inside the left column. Every annotation panel row shows
// its own look and carries its own index.
TEST(ButtonBars, ReadingBarSwitchesAsAWholeAndAnnotationPanelListsTwentyOneLooks) {
  ButtonBars bars = BuildButtonBars(1000, 1050, PageGeometry{});
  EXPECT_TRUE(ReadingBarShown(*bars.leftEdge));
  ToggleReadingBar(*bars.leftEdge);
  EXPECT_FALSE(ReadingBarShown(*bars.leftEdge));
  EXPECT_FALSE(bars.leftEdge->first->hidden) << "the left column stays";
  // The point lies 5 pixels into the third 60-pixel slot of the left column, which holds no button
  // while the reading bar is off.
  EXPECT_EQ(ButtonAt(*bars.leftEdge, Point{20, kTopPanelBottom + 10 + 2 * 60 + 5}), nullptr);
  ToggleReadingBar(*bars.leftEdge);
  EXPECT_TRUE(ReadingBarShown(*bars.leftEdge));

  const chunk& panel = *bars.annotationPanel;
  int entries = 0;
  for (const chunk* row = panel.first; row; row = row->next, ++entries) {
    // Row index and position agree, so row n is the choice of look n.
    EXPECT_EQ(row->index, entries);
    for (const charItem* c = row->firstChar; c; c = c->next) {
      EXPECT_EQ(c->fMark, entries);
      EXPECT_EQ(c->tMark, 0);
    }
  }
  // Looks 0 to 20, so 21 rows.
  EXPECT_EQ(entries, 21);
  EXPECT_EQ(panel.first->firstChar->next->ch, u'无');
}

// Each action appends its own label. Exactly one label after a dispatch shows that DispatchButton
// called that action and no other.
class RecordingActions final : public PageActions {
 public:
  void ShowRoots() override { done.push_back("roots"); }
  void ShowLibraryRoot() override { done.push_back("library"); }
  void NewChapter() override { done.push_back("new"); }
  void InsertCommentary() override { done.push_back("commentary"); }
  void ToggleAnnotationPanel() override { done.push_back("annotation"); }
  void SaveChapter() override { done.push_back("save"); }
  void SwitchScreens() override { done.push_back("switch"); }
  void WriteHtml() override { done.push_back("html"); }
  void ToggleSearchBar() override { done.push_back("search bar"); }
  void SearchLibrary() override { done.push_back("search"); }
  void ToggleReadingBar() override { done.push_back("reading bar"); }
  void StartOrStopReading() override { done.push_back("read"); }
  void ToggleVoiceList() override { done.push_back("voices"); }
  void OpenSettingsWindow() override { done.push_back("settings"); }
  void PreviousChapter() override { done.push_back("previous"); }
  void NextChapter() override { done.push_back("next"); }
  void RandomBackground() override { done.push_back("background"); }
  void ToggleWindowWidth() override { done.push_back("width"); }
  std::vector<std::string> done;
};

// Maps each button picture to the action it must trigger. 282 and 43 both switch screens.
TEST(DispatchButton, EveryButtonHasItsActionAndOtherNumbersNone) {
  const std::map<int, std::string> table = {
      {302, "roots"},  {305, "library"},    {270, "new"},      {273, "commentary"}, {290, "annotation"},
      {276, "save"},   {282, "switch"},     {43, "switch"},    {288, "html"},       {296, "search bar"},
      {279, "search"}, {47, "reading bar"}, {45, "read"},      {46, "voices"},      {285, "settings"},
      {41, "previous"}, {42, "next"},       {61, "background"}, {51, "width"}};
  for (const auto& [p, action] : table) {
    // A fresh recorder for each number, so labels from earlier numbers cannot mix in.
    RecordingActions actions;
    EXPECT_TRUE(DispatchButton(p, actions)) << p;
    EXPECT_EQ(actions.done, std::vector<std::string>{action}) << p;
  }
  // Numbers with no action: values outside the range and neighbours of real ones, such as 303 (the
  // home button's hover picture) and 271. Each returns false and calls nothing.
  for (int p : {0, -1, 44, 48, 271, 303, 999, 106}) {
    RecordingActions actions;
    EXPECT_FALSE(DispatchButton(p, actions)) << p;
    EXPECT_TRUE(actions.done.empty()) << p;
  }
}

class LibraryPagesTest : public ::testing::Test {
 protected:
  // The home folder is "/home/reader" and the desktop folder is empty. Roots and page content are
  // built from these and the temporary folder.
  LibraryPagesTest() : pages_(SystemLibraryPlaces(folder_.folder(), u"/home/reader", u"")) {}
  // Writes a one-byte file at a path under 藏书库, creating any folders the path needs.
  void Touch(std::u16string_view name) {
    const std::u16string path = folder_.File(u"藏书库/") + std::u16string(name);
    CreateFolderPath(path);
    ASSERT_TRUE(WriteFileAtomic(path, "x"));
  }
  // The display texts of the page's entries, in the order they are shown.
  static std::vector<std::u16string> Displays(const LibraryPageContent& page) {
    std::vector<std::u16string> shown;
    for (const LibraryEntry& e : page.entries) shown.push_back(e.display);
    return shown;
  }
  test::TempFolder folder_{"zerrin_pages"};
  LibraryPages pages_;
};

TEST_F(LibraryPagesTest, RootsFoldersNumbersAndTheEmptyLibrary) {
  LibraryPageContent roots = pages_.BuildPage();
  EXPECT_TRUE(roots.roots);
  EXPECT_EQ(Displays(roots), (std::vector<std::u16string>{u"/", u"/home/reader", u"桌面", u"藏书库"}));
  // An empty desktop folder falls back to the home folder.
  EXPECT_EQ(pages_.places().desktopFolder, u"/home/reader") << "no desktop folder: the home folder";

  pages_.GoLibrary();
  EXPECT_TRUE(pages_.BuildPage().emptyLibrary);

  // Written out of order and with mixed case. The listing sorts folders by their number prefix and
  // hides the prefix. It shows the TXT as ".txt" and leaves out the .md file.
  Touch(u"0002_第二卷/0001_开篇.xml");
  Touch(u"0001_第一卷/0001_开篇.xml");
  Touch(u"三国.TXT");
  Touch(u"notes.md");
  LibraryPageContent library = pages_.BuildPage();
  EXPECT_FALSE(library.emptyLibrary);
  EXPECT_EQ(Displays(library), (std::vector<std::u16string>{u"第一卷", u"第二卷", u"三国.txt"}));

  pages_.Enter(library.entries[0]);
  // The path keeps the folder's name on disk, prefix included, while the listing showed it
  // without.
  EXPECT_EQ(pages_.path().back(), u"0001_第一卷");
  LibraryPageContent volume = pages_.BuildPage();
  EXPECT_TRUE(volume.holdsChapters);
  EXPECT_EQ(Displays(volume), (std::vector<std::u16string>{u"目录"})) << "a folder of chapters offers its contents";
  // Contents entries take their number from the file's prefix and their display from the rest of
  // the name, without ".xml".
  const ContentsContent contents = LibraryPages::BuildContents(pages_.CurrentFolder(), u"");
  EXPECT_EQ(contents.heading, u"目录");
  ASSERT_EQ(contents.entries.size(), 1u);
  EXPECT_EQ(contents.entries[0].display, u"开篇");
  EXPECT_EQ(contents.entries[0].number, 1);

  pages_.GoHome();
  pages_.Enter(roots.entries[0]);
  EXPECT_EQ(pages_.CurrentFolder(), u"/");
  // "/" already ends in a separator, so joining gives "/usr" and not "//usr".
  pages_.Enter(LibraryEntry{u"usr", -1, u"usr", true});
  EXPECT_EQ(pages_.CurrentFolder(), u"/usr") << "a root that is a separator takes no second one";
}

// Covers the one-step edits on chapter trees built in memory: annotation without a caret,
// commentary insertion at the end and in the middle, and selection of a tree.
TEST(PageEdits, AnnotationCommentaryAndSelection) {
  PageGeometry geometry;
  Chapter chapter = MakeEmptyChapter(geometry);
  Chapter none;
  EXPECT_FALSE(ApplyAnnotation(none, 3)) << "no current block, no change";
  EXPECT_FALSE(none.modified);

  // Into the empty chapter, commentary goes in as a new paragraph after the first one. Every one
  // of its lines has code 1, the code size and a leading '\r', and the caret moves to its first
  // line.
  InsertCommentary(chapter, geometry);
  const chunk* paragraph = chapter.root->first->next;
  ASSERT_NE(paragraph, nullptr);
  EXPECT_EQ(chapter.currentBlock, paragraph->first);
  for (const chunk* line = paragraph->first; line; line = line->next) {
    EXPECT_EQ(line->code, 1);
    EXPECT_EQ(line->size, geometry.codeSize);
    ASSERT_NE(line->firstChar, nullptr);
    EXPECT_EQ(line->firstChar->ch, u'\r');
  }
  EXPECT_NE(paragraph->first->next, nullptr) << "two lines";
  EXPECT_TRUE(chapter.modified);

  // In the middle of a chapter the paragraphs after the caret's stay after the commentary.
  Chapter three = MakeEmptyChapter(geometry);
  chunk* last = AddChild(kContainer, 2, three.root.get(), three.root->first);
  FillBlock(*AddChild(kCharBlock, 3, last, nullptr), u"尾", true);
  three.currentBlock = three.root->first->first;
  InsertCommentary(three, geometry);
  ASSERT_NE(three.root->first->next, nullptr);
  EXPECT_EQ(three.root->first->next->first->code, 1);
  EXPECT_EQ(three.root->first->next->next, last);
  EXPECT_EQ(last->prev, three.root->first->next);

  // SelectTree on the caret's line selects it. ClearSelection must then leave nothing selected in
  // the whole tree.
  EXPECT_TRUE(SelectTree(chapter.currentBlock));
  EXPECT_TRUE(HasSelection(*chapter.root));
  ClearSelection(*chapter.root);
  EXPECT_FALSE(HasSelection(*chapter.root));
}

// The page with the reader installed, without a window.
class NavigationTest : public ::testing::Test {
 protected:
  // The novel is on disk before the reader is installed. The library page is shown last, so tests
  // start with the library root's rows on screen.
  void SetUp() override {
    novel_ = testing::WriteNovel(folder_.folder());
    reader_ = InstallReader(page_, SystemLibraryPlaces(folder_.folder(), u"/home/reader", u""));
    page_.Resize(1000, 1050);
    page_.BuildButtonBars();
    page_.ShowLibraryPage();
  }
  // Runs what the import worker posts until it is done.
  void FinishImport() {
    // The import's result reaches the page only when RunPosted runs what the worker posted, so
    // importing() turns false only inside this loop. The loop gives up after 1000 rounds of 10 ms,
    // about ten seconds, and then the ASSERT fails.
    for (int i = 0; i < 1000 && reader_.navigation->importing(); ++i) {
      window_.RunPosted();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(reader_.navigation->importing());
  }
  // The entry row of the list on display showing `text`.
  Point RowAt(const chunk& list, std::u16string_view text) {
    for (const chunk* row = list.first; row; row = row->next) {
      std::u16string shown;
      for (const charItem* c = row->firstChar; c; c = c->next) shown.push_back(c->ch);
      if (shown == text) return Point{row->x + row->width / 2, row->y + row->height / 2};
    }
    ADD_FAILURE() << "no row " << WideToUtf8(text);
    return {};
  }

  // Members are built in the order they are declared. The folder, window, pictures and colours
  // must therefore come before page_, whose initializer uses them.
  test::TempFolder folder_{"zerrin_navigation"};
  std::u16string novel_;
  testing::RecordingWindow window_;
  testing::FakePictureSource pictures_;
  ColourSettings colours_;
  PageController page_{window_, PageServices{folder_.folder(), pictures_, colours_}};
  Reader reader_;
};

TEST_F(NavigationTest, LayingOutThePageKeepsTheLibraryListsLinesCentred) {
  // Where each line of the list starts; the lines differ in length, so centring shows.
  const auto starts = [this] {
    std::vector<double> lefts;
    for (const chunk* row = page_.libraryScreen().root()->first; row; row = row->next)
      lefts.push_back(row->firstChar ? row->firstChar->left : -1);
    return lefts;
  };
  const std::vector<double> placed = starts();
  // At least two different starts are needed, otherwise centred and left-aligned lines would look
  // the same.
  ASSERT_GT(std::set<double>(placed.begin(), placed.end()).size(), 1u);
  page_.LayOutPage();  // what the window's first update does after the library page is built
  EXPECT_EQ(starts(), placed);
}

// The import runs on a worker while the caption reports it. A second click during the import is
// taken but starts nothing. A deleted book folder makes the next click import again.
TEST_F(NavigationTest, ATextIsImportedOnAWorkerWhileThePageSaysHowFarItIs) {
  ASSERT_TRUE(page_.Click(RowAt(*page_.libraryScreen().root(), u"小说.txt"), MouseButton::Left));
  EXPECT_TRUE(reader_.navigation->importing());
  EXPECT_NE(page_.caption().find(u"正在导入《小说》"), std::u16string::npos);
  // A second click while it runs starts nothing more.
  EXPECT_TRUE(page_.Click(RowAt(*page_.libraryScreen().root(), u"小说.txt"), MouseButton::Left));
  FinishImport();
  EXPECT_EQ(page_.caption(), kIdleCaption);
  EXPECT_EQ(page_.shownScreen(), ScreenId::Contents);
  EXPECT_EQ(reader_.navigation->contents()->entries.size(), 5u);

  // Its book folder deleted, the text is imported again on the next click.
  std::filesystem::remove_all(folder_.path() / "藏书库/小说");
  // Point (0, 0) lies on nothing.
  page_.Click(Point{}, MouseButton::Left);  // nothing there
  reader_.navigation->ShowLibraryRoot();
  page_.Click(RowAt(*page_.libraryScreen().root(), u"小说.txt"), MouseButton::Left);
  FinishImport();
  EXPECT_EQ(page_.shownScreen(), ScreenId::Contents);
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "藏书库/小说/0005_第五章 故事.xml"));
}

// A new chapter's file is named after its first line with the "/" dropped and numbered 0005. It
// joins the contents at index 4 and becomes the selected entry.
TEST_F(NavigationTest, ANewChapterIsNamedByItsFirstLineAndJoinsTheContents) {
  reader_.navigation->ShowLibraryRoot();
  page_.Click(RowAt(*page_.libraryScreen().root(), u"小说.txt"), MouseButton::Left);
  FinishImport();
  ASSERT_EQ(page_.shownScreen(), ScreenId::Contents);

  reader_.navigation->NewChapter();
  EXPECT_EQ(page_.shownScreen(), ScreenId::ChapterPage);
  EXPECT_TRUE(reader_.navigation->titleUnderline());
  // A first line typed (editing is not needed for this: the line is put in the tree).
  Chapter& chapter = page_.chapter();
  charItem* cr = chapter.currentBlock->firstChar;
  // Each character goes in just before `cr`, between cr->prev and cr, so the text ends up in
  // typing order ahead of it. If the line has no characters, `cr` is null and the first character
  // is created with no neighbours.
  for (char16_t ch : std::u16string(u"尾声/终")) CreateCharacter(std::u16string(1, ch), cr ? cr->prev : nullptr, cr, *chapter.currentBlock);
  chapter.modified = true;

  ASSERT_TRUE(reader_.navigation->SaveChapter());
  EXPECT_FALSE(chapter.modified);
  EXPECT_FALSE(reader_.navigation->titleUnderline());
  const std::u16string expected = folder_.File(u"藏书库/小说/0005_尾声终.xml");
  EXPECT_EQ(reader_.navigation->chapterPath(), expected) << "numbered after the last entry, no separator in the name";
  EXPECT_TRUE(FileExists(expected));
  ASSERT_EQ(reader_.navigation->contents()->entries.size(), 6u);
  EXPECT_EQ(reader_.navigation->contents()->entries[4].display, u"尾声终");
  EXPECT_EQ(reader_.navigation->selectedContentsEntry(), 4);
  EXPECT_TRUE(window_.reported.empty());
}

// The lock entry's label is drawn on the library page, and only there.
TEST_F(NavigationTest, TheLibraryPageShowsTheLockEntrysLabel) {
  ScreenSetup setup;
  setup.lockLabel = u"初始密码 708391";
  page_.BuildScreens(setup);
  // Paints the whole page onto a recording canvas and counts the text calls that draw exactly the
  // lock label.
  const auto labelsDrawn = [&] {
    testing::RecordingCanvas canvas(1000, 1050);
    page_.Paint(canvas);
    int drawn = 0;
    for (const testing::Call& call : canvas.Of(testing::Op::Text)) drawn += call.text == setup.lockLabel;
    return drawn;
  };
  reader_.navigation->ShowLibraryRoot();
  EXPECT_EQ(labelsDrawn(), 1);
  page_.Display(ScreenId::ChapterPage);
  EXPECT_EQ(labelsDrawn(), 0);
}

// A chapter file that is not there yet opens as a new empty chapter under its name, without a
// message; the edited chapter that was on the page is saved first.
TEST_F(NavigationTest, AChapterFileNotThereYetOpensEmptyAfterTheEditedOneIsSaved) {
  reader_.navigation->ShowLibraryRoot();
  page_.Click(RowAt(*page_.libraryScreen().root(), u"小说.txt"), MouseButton::Left);
  FinishImport();
  const std::u16string first = folder_.File(u"藏书库/小说/0001_第一章 故事.xml");
  ASSERT_TRUE(reader_.navigation->OpenChapterPath(first)) << WideToUtf8(first);
  Chapter& chapter = page_.chapter();
  // With no previous character and the line's first character as the next, 新 goes in at the very
  // start of the line.
  CreateCharacter(u"新", nullptr, chapter.currentBlock->firstChar, *chapter.currentBlock);
  chapter.modified = true;

  const std::u16string absent = folder_.File(u"藏书库/小说/0009_未写.xml");
  ASSERT_TRUE(reader_.navigation->OpenChapterPath(absent));
  EXPECT_TRUE(window_.reported.empty());
  const Result<LoadedChapter> saved = ReadChapter(first, PageGeometry{});
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->chapter.root->first->first->firstChar->ch, u'新') << "the edit was saved before leaving";
  EXPECT_EQ(page_.shownScreen(), ScreenId::ChapterPage);
  EXPECT_EQ(reader_.navigation->chapterPath(), absent);
  const chunk& root = *page_.chapter().root;
  ASSERT_TRUE(root.first && root.first->first && root.first->first->firstChar);
  EXPECT_EQ(root.first->next, nullptr);
  // The empty chapter is one paragraph whose first line holds only the '\r'.
  EXPECT_EQ(root.first->first->firstChar->ch, u'\r');
  EXPECT_FALSE(page_.chapter().modified);
  EXPECT_FALSE(FileExists(absent)) << "nothing is written until something is typed";
}

// A right click at y = 50 opens the header menu and one at y = 900 opens the chapter menu. The
// chapter menu carries the selection mode in force. A left press that hits nothing returns false
// and moves the window instead.
TEST_F(NavigationTest, RightClicksOpenTheMenuOfWhereTheyFallAndOtherPressesMoveTheWindow) {
  page_.Click(Point{500, 50}, MouseButton::Right);
  page_.Click(Point{500, 900}, MouseButton::Right);
  page_.Command(command::kSelectionMode);
  page_.Click(Point{500, 900}, MouseButton::Right);
  ASSERT_EQ(window_.menus.size(), 3u);
  EXPECT_EQ(window_.menus[0].menu, PageMenu::Header);
  EXPECT_EQ(window_.menus[1].menu, PageMenu::Chapter);
  EXPECT_FALSE(window_.menus[1].selectionMode);
  EXPECT_TRUE(window_.menus[2].selectionMode);

  EXPECT_FALSE(page_.Click(Point{500, 40}, MouseButton::Left));
  EXPECT_EQ(window_.moves, 1) << "a press on nothing moves the window";
  // The first top-bar button starts at x = 10, so x = 5 hits nothing.
  page_.Click(Point{5, kTopPanelY + 5}, MouseButton::Left);
  EXPECT_EQ(window_.moves, 2) << "beside the first button is nothing too";
}

}  // namespace
}  // namespace zerrin

namespace zerrin {
namespace {

// A recording search is handed to a second page and window built just for this test. The search
// bar takes typed text only while its field has the focus. Enter and the go button each start one
// search, and an empty field starts none.
TEST_F(NavigationTest, SearchBarTakesTypingAndItsButtonSearchesByTheChosenKind) {
  class RecordingSearch final : public LibrarySearch {
   public:
    void Search(std::u16string_view text, int kind) override { searches.emplace_back(std::u16string(text), kind); }
    std::vector<std::pair<std::u16string, int>> searches;
  };
  RecordingSearch search;
  testing::RecordingWindow window;
  PageController page(window, PageServices{folder_.folder(), pictures_, colours_});
  const Reader reader = InstallReader(page, SystemLibraryPlaces(folder_.folder(), u"/home/reader", u""),
                                      PageSubsystems{.search = &search});
  page.Resize(1000, 1050);
  page.BuildButtonBars();
  const ButtonBars& bars = reader.bars->bars();
  auto centre = [](const chunk& c) { return Point{c.x + c.width / 2, c.y + c.height / 2}; };

  page.Command(command::ButtonCommand(button::kSearch));
  ASSERT_TRUE(reader.bars->searchBarShown());
  EXPECT_TRUE(page.Text(u"桃园"));
  // The kind bar's third button sets kind 2.
  page.Click(centre(*bars.kindBar->first->next->next), MouseButton::Left);  // 句子
  EXPECT_EQ(reader.bars->searchKind(), 2);
  EXPECT_FALSE(page.Text(u"x")) << "the field lost the focus to the kind bar";
  page.Click(centre(*bars.searchBar->first), MouseButton::Left);
  page.Text(u"结义");
  page.Key(KeyInput{PageKey::Backspace});
  // 桃园 and 结义 make four characters, and one backspace leaves 桃园结.
  EXPECT_EQ(reader.bars->searchText(), u"桃园结");
  page.Key(KeyInput{PageKey::Enter});
  page.Click(centre(*FindButton(*bars.searchBar, button::kSearchGo)), MouseButton::Left);
  // Enter gave one search and the go button the second.
  ASSERT_EQ(search.searches.size(), 2u);
  EXPECT_EQ(search.searches[0], (std::pair<std::u16string, int>{u"桃园结", 2}));

  // An empty field searches nothing.
  page.Click(centre(*bars.searchBar->first), MouseButton::Left);
  // Three backspaces empty the three-character field.
  for (int i = 0; i < 3; ++i) page.Key(KeyInput{PageKey::Backspace});
  page.Key(KeyInput{PageKey::Enter});
  EXPECT_EQ(search.searches.size(), 2u);
}

}  // namespace
}  // namespace zerrin

namespace zerrin {
namespace {

// A button shows its picture in `line`: 302 at rest, 303 under the mouse and 304 while pressed. It
// goes back to 303 on release and to 302 when the mouse leaves.
TEST_F(NavigationTest, ButtonsLookUpUnderTheMouseAndDownWhilePressed) {
  const ButtonChunk& home = *FindButton(*reader_.bars->bars().topBar, button::kHome);
  const Point at{home.x + 5, home.y + 5};
  EXPECT_EQ(home.line, 302);
  page_.MouseMove(at);
  EXPECT_EQ(home.line, 303);
  page_.Click(at, MouseButton::Left);
  EXPECT_EQ(home.line, 304);
  page_.Release(at, MouseButton::Left);
  EXPECT_EQ(home.line, 303);
  page_.MouseLeave();
  EXPECT_EQ(home.line, 302);

  // A switch rests in its third look while what it shows is shown.
  const ButtonChunk& search = *FindButton(*reader_.bars->bars().topBar, button::kSearch);
  page_.Command(command::ButtonCommand(button::kSearch));
  EXPECT_EQ(search.line, 298);

  // The right-edge bar, shown near the page's right edge, takes its clicks.
  const ButtonChunk& width = *FindButton(*reader_.bars->bars().rightEdge, button::kWidth);
  // The mouse is moved over the right-edge button before the click, as in the ReaderFlowTest flows
  // where the edge bar is used.
  page_.MouseMove(Point{width.x + 5, width.y + 5});
  EXPECT_TRUE(page_.Click(Point{width.x + 5, width.y + 5}, MouseButton::Left));
  // The width button asks the window once for the screen's width.
  EXPECT_EQ(window_.windowWidths, std::vector<int>{window_.screenWidth});

  // The tools button and the settings command both open the settings window, which makes two
  // opens.
  page_.Command(command::ButtonCommand(button::kTools));
  page_.Command(command::kSettingsWindow);
  EXPECT_EQ(window_.settingsWindows, 2);
}

}  // namespace
}  // namespace zerrin

namespace zerrin {
namespace {

// Two imported chapters under 藏书库/山水 give the search something to find. The desktop shell is a
// recording one, so opening an address is only recorded.
class PageSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateFolderPath(folder_.File(u"藏书库/山水/")));
    ASSERT_TRUE(WriteImportedChapter(folder_.File(u"藏书库/山水/0001_一.xml"), u"青山绿水间有人家。\n白云深处。\n"));
    ASSERT_TRUE(WriteImportedChapter(folder_.File(u"藏书库/山水/0002_二.xml"), u"江上清风。\n"));
    reader_ = InstallReader(page_, SystemLibraryPlaces(folder_.folder(), u"/home/reader", u""), {},
                            PageSearchSetup{.shell = &shell_});
    page_.Resize(1000, 1050);
    page_.BuildButtonBars();
    page_.ShowLibraryPage();
  }
  // The search ends only when its posted result runs, so RunPosted is needed here as in
  // FinishImport. The loop gives up after 1000 rounds of 5 ms.
  void Finish() {
    for (int i = 0; i < 1000 && reader_.search->searching(); ++i) {
      window_.RunPosted();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(reader_.search->searching());
  }

  test::TempFolder folder_{"zerrin_page_search"};
  testing::RecordingWindow window_;
  testing::FakePictureSource pictures_;
  test::RecordingDesktopShell shell_;
  ColourSettings colours_;
  PageController page_{window_, PageServices{folder_.folder(), pictures_, colours_}};
  Reader reader_;
};

// A word search of kind 0 writes its hits as chapters under 0000_类别/<word>/词 and shows that
// folder. A second search asked for while one runs is dropped. A word found nowhere changes only
// the caption.
TEST_F(PageSearchTest, WordsAreWrittenAsResultChaptersAndTheirFolderIsShown) {
  reader_.search->Search(u"青山", 0);
  EXPECT_NE(page_.caption().find(u"正在搜索“青山”"), std::u16string::npos);
  reader_.search->Search(u"白云", 0);  // one at a time
  Finish();
  const std::u16string results = folder_.File(u"藏书库/0000_类别/青山/词/");
  const std::vector<std::u16string> files = ListChapterFiles(results);
  ASSERT_EQ(files.size(), 1u);
  const Result<LoadedChapter> first = ReadChapter(results + files[0], PageGeometry{});
  ASSERT_TRUE(first);
  EXPECT_EQ(page_.shownScreen(), ScreenId::LibraryPage);
  EXPECT_EQ(reader_.navigation->pages().CurrentFolder(), folder_.File(u"藏书库/0000_类别"));
  // No result folder for 白云 shows that the second request never ran.
  EXPECT_FALSE(FileExists(folder_.File(u"藏书库/0000_类别/白云/词/")));
  EXPECT_TRUE(window_.reported.empty());

  reader_.search->Search(u"黄河", 0);
  Finish();
  EXPECT_EQ(page_.caption(), u"  书中无此信息");
}

// Kind 4 lists the chapter files that contain the text on a results screen, heading row first, and
// a click opens one. Kind 5 hands the text to the desktop shell as a web search address. The query
// is percent-encoded as UTF-8, so the space and the ampersand cannot break the address.
TEST_F(PageSearchTest, ArticlesAreListedAndOpenAndTheWebKindOpensTheBrowser) {
  reader_.search->Search(u"清风", 4);
  ASSERT_EQ(page_.shownScreen(), ScreenId::SearchResults);
  ASSERT_EQ(reader_.search->articles(), std::vector<std::u16string>{folder_.File(u"藏书库/山水/0002_二.xml")});
  const chunk& list = *page_.resultsScreen().root();
  EXPECT_EQ(list.first->firstChar->ch, u'搜');
  const chunk& row = *list.first->next;
  ASSERT_TRUE(page_.Click(Point{row.x + row.width / 2, row.y + row.height / 2}, MouseButton::Left));
  EXPECT_EQ(page_.shownScreen(), ScreenId::ChapterPage);
  EXPECT_EQ(reader_.navigation->chapterPath(), folder_.File(u"藏书库/山水/0002_二.xml"));

  reader_.search->Search(u"青山 a&b", 5);
  using Call = test::RecordingDesktopShell::Call;
  EXPECT_EQ(shell_.calls(), (std::vector<Call>{{test::RecordingDesktopShell::Action::OpenAddress,
                                                 u"https://www.baidu.com/s?wd=%E9%9D%92%E5%B1%B1%20a%26b"}}));
}

}  // namespace
}  // namespace zerrin

namespace zerrin {
namespace {

TEST_F(PageSearchTest, WordCountCountsTheTreeOnScreen) {
  ASSERT_TRUE(reader_.navigation->OpenChapterPath(folder_.File(u"藏书库/山水/0001_一.xml")));
  // The count goes to the window, which records one entry per request.
  page_.Command(command::kWordCount);
  // 青山绿水间有人家 + 白云深处: 12 Han characters; with the two full stops 14 visible ones.
  ASSERT_EQ(window_.wordCounts.size(), 1u);
  EXPECT_EQ(window_.wordCounts[0].hanCount, 12);
  EXPECT_EQ(window_.wordCounts[0].charCount, 14);
}

}  // namespace
}  // namespace zerrin
