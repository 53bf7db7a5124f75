// The editing module on a page without a window: typing, Enter, Backspace, Delete, paste, the
// input-method rules, click placement, mouse selection, copy and cut, and undo. Each case starts
// from a small chapter and checks the resulting text, where the caret stands and the modified
// flag.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "document/chunk_ops.h"
#include "support/fake_clipboard.h"
#include "platform/wide_string.h"
#include "recording_canvas.h"
#include "recording_window.h"
#include "view/core/editing/editing_caret.h"
#include "view/core/editing/editing_module.h"
#include "view/core/editing/editing_selection.h"
#include "view/core/editing/editing_text.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"
#include "view/core/page/page_edits.h"
#include "view/core/reader/page_reader.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/reflow.h"

namespace zerrin {
namespace {

// A paragraph of the test chapter: plain text, or code lines separated by "\r".
struct Para {
  std::u16string text;
  bool code = false;
};

// The chapter's text: a paragraph's characters without the carriage returns that end its lines;
// code lines joined by "\r"; paragraphs joined by "\n".
std::u16string TextOf(const Chapter& chapter) {
  std::u16string text;
  for (const chunk* p = chapter.root->first; p; p = NextChild(*p)) {
    if (p != chapter.root->first) text += u'\n';
    const bool code = IsCodeLine(*FindFirstBlock(const_cast<chunk*>(p)));
    for (const chunk* line = p->first; line; line = NextChild(*line)) {
      if (code && line != p->first) text += u'\r';
      for (const charItem* c = line->firstChar; c; c = c->next) {
        if (c->ch == u'\r') continue;
        text.push_back(c->ch);
        if (c->low) text.push_back(c->low);
      }
    }
  }
  return text;
}

// Where the caret stands: its paragraph, its line in that paragraph and the rest of that line.
struct CaretAt {
  int paragraph = 0;
  int line = 0;
  std::u16string rest;
  bool operator==(const CaretAt&) const = default;
};
void PrintTo(const CaretAt& c, std::ostream* os) {
  *os << "{p" << c.paragraph << " l" << c.line << " \"" << WideToUtf8(c.rest) << "\"}";
}

CaretAt CaretOf(const Chapter& chapter) {
  CaretAt at;
  const chunk* paragraph = ParagraphOf(*chapter.currentBlock);
  for (const chunk* p = chapter.root->first; p != paragraph; p = NextChild(*p)) ++at.paragraph;
  for (const chunk* l = paragraph->first; l && l != chapter.currentBlock; l = NextChild(*l)) ++at.line;
  for (const charItem* c = chapter.currentChar; c; c = c->next) {
    if (c->ch == u'\r') continue;
    at.rest.push_back(c->ch);
    if (c->low) at.rest.push_back(c->low);
  }
  return at;
}

// A page with the editing module and a chapter of `paragraphs` on display.
class EditingPage {
 public:
  explicit EditingPage(const std::vector<Para>& paragraphs) {
    auto module = std::make_unique<EditingModule>(page, clipboard);
    editing = module.get();
    // The reader's commands reach copy, cut and paste; the editing module comes after its modules.
    InstallReader(page, SystemLibraryPlaces(u"/tmp/zerrin_editing_none/", u"/tmp", u""), PageSubsystems{.editing = editing});
    page.AddModule(std::move(module));
    page.Resize(1000, 1050);
    page.StartNewChapter();
    Chapter& chapter = page.chapter();
    chunk* root = chapter.root.get();
    chunk* after = root->first;
    for (const Para& para : paragraphs) {
      chunk* p = AddChild(kContainer, 2, root, after);
      p->size = root->size;
      p->code = para.code ? 1 : 0;
      chunk* line = nullptr;
      std::size_t start = 0;
      do {
        const std::size_t end = para.code ? para.text.find(u'\r', start) : std::u16string::npos;
        line = AddChild(kCharBlock, 3, p, line);
        line->code = p->code;
        FillBlock(*line, para.text.substr(start, end == std::u16string::npos ? end : end - start), true);
        start = end == std::u16string::npos ? end : end + 1;
      } while (start != std::u16string::npos);
      after = p;
    }
    DeleteNode(root->first);  // the new chapter's empty paragraph
    RelayoutChapter(*root, page.geometry());
    chapter.currentBlock = FindFirstBlock(root);
    chapter.currentChar = chapter.currentBlock->firstChar;
    chapter.modified = false;
  }

  Chapter& chapter() { return page.chapter(); }
  chunk* Line(int paragraph, int line = 0) {
    chunk* p = page.chapter().root->first;
    for (int i = 0; i < paragraph; ++i) p = NextChild(*p);
    chunk* l = p->first;
    for (int i = 0; i < line; ++i) l = NextChild(*l);
    return l;
  }
  // Puts the caret in line `line` of paragraph `paragraph`, before its character `index`.
  void Caret(int paragraph, int line, int index) {
    chunk* l = Line(paragraph, line);
    charItem* c = l->firstChar;
    for (int i = 0; i < index; ++i) c = c->next;
    page.chapter().currentBlock = l;
    page.chapter().currentChar = c;
  }
  void Select(int paragraph, int line, int from, int to) {
    charItem* c = Line(paragraph, line)->firstChar;
    for (int i = 0; c && i < to; ++i, c = c->next)
      if (i >= from) c->selected = 1;
  }
  void Key(PageKey key) { page.Key(KeyInput{key}); }

  testing::RecordingWindow window;
  testing::FakePictureSource pictures;
  ColourSettings colours;
  test::FakeClipboard clipboard;
  PageController page{window, PageServices{u"/tmp/", pictures, colours}};
  EditingModule* editing = nullptr;
};

struct EditCase {
  const char* name;
  std::vector<Para> chapter;
  int paragraph, line, index;  // the caret before the edit
  std::function<void(EditingPage&)> edit;
  std::u16string text;
  CaretAt caret;
  bool modified;
};

TEST(EditingRules, EachEditLeavesItsTextCaretAndModifiedFlag) {
  const std::vector<EditCase> cases = {
      {"a line feed inserts nothing but marks the chapter", {{u"甲乙丙"}}, 0, 0, 1,
       [](EditingPage& p) { p.page.Text(u"\n"); }, u"甲乙丙", {0, 0, u"乙丙"}, true},
      {"a character goes before the caret", {{u"甲乙丙"}}, 0, 0, 1,
       [](EditingPage& p) { p.page.Text(u"天"); }, u"甲天乙丙", {0, 0, u"乙丙"}, true},
      {"tab types one tab", {{u"甲乙"}}, 0, 0, 1,
       [](EditingPage& p) { p.page.Text(u"\t"); }, u"甲\t乙", {0, 0, u"乙"}, true},
      {"full-width percent and at from an input method are refused", {{u"甲乙"}}, 0, 0, 1,
       [](EditingPage& p) { p.page.Text(u"％＠"); }, u"甲乙", {0, 0, u"乙"}, false},
      {"a surrogate pair committed at once is one character", {{u"甲乙"}}, 0, 0, 1,
       [](EditingPage& p) { p.page.Text(u"\U00020BB7"); }, u"甲\U00020BB7乙", {0, 0, u"乙"}, true},
      {"a surrogate pair committed in two halves is joined", {{u"甲乙"}}, 0, 0, 1,
       [](EditingPage& p) {
         const std::u16string pair = u"\U00020BB7";
         p.page.Text(pair.substr(0, 1));
         EXPECT_EQ(TextOf(p.chapter()), u"甲乙") << "the high half waits";
         p.page.Text(pair.substr(1, 1));
       },
       u"甲\U00020BB7乙", {0, 0, u"乙"}, true},
      {"Enter splits a paragraph at the caret", {{u"甲乙丙"}}, 0, 0, 2,
       [](EditingPage& p) { p.Key(PageKey::Enter); }, u"甲乙\n丙", {1, 0, u"丙"}, true},
      {"Enter in an indented code line repeats its indent", {{u"int f() {\r    int a;\r}", true}}, 0, 1, 10,
       [](EditingPage& p) { p.Key(PageKey::Enter); }, u"int f() {\r    int a;\r    \r}", {0, 2, u""}, true},
      {"Backspace removes the character before the caret", {{u"甲乙丙"}}, 0, 0, 2,
       [](EditingPage& p) { p.Key(PageKey::Backspace); }, u"甲丙", {0, 0, u"丙"}, true},
      {"Backspace at the start of a line with text joins nothing", {{u"甲乙"}, {u"丙丁"}}, 1, 0, 0,
       [](EditingPage& p) { p.Key(PageKey::Backspace); }, u"甲乙\n丙丁", {0, 0, u""}, true},
      {"Backspace at the start of an empty paragraph deletes it", {{u"甲乙"}, {u""}, {u"丙"}}, 1, 0, 0,
       [](EditingPage& p) { p.Key(PageKey::Backspace); }, u"甲乙\n丙", {0, 0, u""}, true},
      {"Backspace at the start of the chapter does nothing", {{u"甲乙"}}, 0, 0, 0,
       [](EditingPage& p) { p.Key(PageKey::Backspace); }, u"甲乙", {0, 0, u"甲乙"}, false},
      {"Backspace with a selection deletes the selection", {{u"甲乙丙丁"}}, 0, 0, 0,
       [](EditingPage& p) {
         p.Select(0, 0, 1, 3);
         p.Key(PageKey::Backspace);
       },
       u"甲丁", {0, 0, u"丁"}, true},
      {"Delete removes the character after the caret", {{u"甲乙丙"}}, 0, 0, 1,
       [](EditingPage& p) { p.Key(PageKey::Delete); }, u"甲丙", {0, 0, u"丙"}, true},
      {"Delete at a paragraph's end removes nothing", {{u"甲乙"}, {u"丙"}}, 0, 0, 2,
       [](EditingPage& p) { p.Key(PageKey::Delete); }, u"甲乙\n丙", {0, 0, u""}, false},
      {"Delete with a selection across paragraphs deletes it", {{u"甲乙丙"}, {u"丁戊"}}, 1, 0, 1,
       [](EditingPage& p) {
         p.Select(0, 0, 2, 3);
         p.Select(1, 0, 0, 1);
         p.Key(PageKey::Delete);
       },
       u"甲乙\n戊", {0, 0, u""}, true},
      {"pasting a, CR LF, b into a paragraph splits it", {{u"甲乙"}}, 0, 0, 1,
       [](EditingPage& p) {
         p.clipboard.SetText(u"a\r\nb");
         p.page.Command(command::kPaste);
       },
       u"甲a\nb乙", {1, 0, u"乙"}, true},
      {"pasting into code opens new code lines, tabs as spaces", {{u"x;", true}}, 0, 0, 2,
       [](EditingPage& p) {
         p.clipboard.SetText(u"a\tb\r\nc");
         p.page.Command(command::kPaste);
       },
       u"x;\ra b\rc", {0, 2, u""}, true},
      {"nothing is pasted from an empty clipboard", {{u"甲乙"}}, 0, 0, 1,
       [](EditingPage& p) { p.page.Command(command::kPaste); }, u"甲乙", {0, 0, u"乙"}, false},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditingPage page(c.chapter);
    page.Caret(c.paragraph, c.line, c.index);
    c.edit(page);
    EXPECT_EQ(WideToUtf8(TextOf(page.chapter())), WideToUtf8(c.text));
    EXPECT_EQ(CaretOf(page.chapter()), c.caret);
    EXPECT_EQ(page.chapter().modified, c.modified);
  }
}

// A paragraph long enough for three lines.
std::u16string LongText() {
  std::u16string text;
  for (int i = 0; i < 70; ++i) text.push_back(static_cast<char16_t>(u'一' + i));
  return text;
}

int LineLength(const chunk& line) {
  int n = 0;
  for (const charItem* c = line.firstChar; c; c = c->next) n += c->ch != u'\r';
  return n;
}

TEST(EditingRules, TypingAtAFullLinesEndOpensTheNextLineAndAnOverflowingLineWrapsOn) {
  EditingPage page({{LongText()}});
  // Lines are replaced by re-wrapping: look them up afresh after every edit.
  const int firstLength = LineLength(*page.Line(0, 0));
  ASSERT_GT(LineLength(*page.Line(0, 1)), 0);
  page.Caret(0, 0, firstLength);  // before the first line's carriage return
  page.page.Text(u"人");
  EXPECT_EQ(LineLength(*page.Line(0, 0)), firstLength) << "the full line takes nothing more";
  EXPECT_EQ(page.Line(0, 1)->firstChar->ch, u'人') << "the character opens the next line";
  EXPECT_EQ(CaretOf(page.chapter()).line, 1);
  EXPECT_EQ(page.chapter().currentChar->prev->ch, u'人');

  // In the middle of the full first line the line's last character moves on to the second.
  const char16_t lastOfFirst = LastCharacter(*page.Line(0, 0))->prev->ch;
  page.Caret(0, 0, 3);
  page.page.Text(u"大");
  EXPECT_EQ(LineLength(*page.Line(0, 0)), firstLength);
  EXPECT_EQ(page.Line(0, 1)->firstChar->ch, lastOfFirst);
  EXPECT_EQ(CaretOf(page.chapter()).line, 0);
  EXPECT_EQ(page.chapter().currentChar->prev->ch, u'大');
  std::u16string expected = LongText();
  expected.insert(firstLength, u"人");
  expected.insert(3, u"大");
  EXPECT_EQ(TextOf(page.chapter()), expected);

  // Backspace takes the next line's first character back.
  page.Key(PageKey::Backspace);
  EXPECT_EQ(LineLength(*page.Line(0, 0)), firstLength);
  EXPECT_EQ(LastCharacter(*page.Line(0, 0))->prev->ch, lastOfFirst);
  EXPECT_EQ(page.chapter().currentChar->ch, static_cast<char16_t>(u'一' + 3));
}

TEST(EditingRules, TheViewFollowsACaretThatLeavesItBy150Pixels) {
  std::vector<Para> paragraphs(40, Para{u"甲乙丙"});
  EditingPage page(paragraphs);
  page.Caret(39, 0, 3);
  const int scroll = page.page.chapterScreen().scroll();
  page.page.Text(u"丁");
  EXPECT_EQ(page.page.chapterScreen().scroll(), scroll + 150);
}

TEST(EditingRules, TypingWaitsForTheAutosaveToFinish) {
  EditingPage page({{u"甲"}});
  ManualResetEvent autosaveIdle(false);
  page.editing->SetAutosaveIdle(&autosaveIdle);
  std::thread saver([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    autosaveIdle.Set();
  });
  const auto start = std::chrono::steady_clock::now();
  page.page.Text(u"乙");
  const auto waited = std::chrono::steady_clock::now() - start;
  saver.join();
  EXPECT_GE(waited, std::chrono::milliseconds(90));
  EXPECT_EQ(TextOf(page.chapter()), u"乙甲");
}

TEST(EditingRules, AChapterFromADamagedFileTakesNoEdit) {
  EditingPage page({{u"甲乙"}, {u"丙"}});
  page.chapter().damaged = true;
  page.page.Text(u"丁");
  page.Key(PageKey::Enter);
  page.Key(PageKey::Delete);
  page.Caret(1, 0, 1);
  page.Key(PageKey::Backspace);
  page.clipboard.SetText(u"戊");
  page.page.Command(command::kPaste);
  page.Select(0, 0, 0, 2);
  page.page.Command(command::kCut);
  EXPECT_EQ(TextOf(page.chapter()), u"甲乙\n丙");
  EXPECT_FALSE(page.chapter().modified);
  EXPECT_EQ(page.editing->history().undoSteps(), 0u);
}

// With the page's typography a Western word is set proportionally, and still hit, typed into and
// deleted from letter by letter; a click right of the line's last letter is at its end.
TEST(ClickPlacement, TheCaretGoesBetweenTheLettersOfATypesetWord) {
  EditingPage page({{u"输入Zerrin test abc试试"}});
  ASSERT_TRUE(page.page.geometry().typography);
  const chunk* line = page.Line(0);
  charItem* r = line->firstChar;
  for (int i = 0; i < 4; ++i) r = r->next;  // 输入Ze|r
  ASSERT_EQ(r->ch, u'r');
  EXPECT_LT(r->right - r->left, 15) << "a letter narrower than half a cell";
  page.page.Click(Point{static_cast<int>(r->left) + 1, line->y + 5}, MouseButton::Left);
  EXPECT_EQ(page.chapter().currentChar, r);
  page.page.Text(u"X");
  EXPECT_EQ(TextOf(page.chapter()), u"输入ZeXrrin test abc试试");
  page.Key(PageKey::Backspace);
  page.Key(PageKey::Backspace);
  EXPECT_EQ(TextOf(page.chapter()), u"输入Zrrin test abc试试");
  const charItem* last = LastCharacter(*page.Line(0))->prev;
  page.page.Click(Point{static_cast<int>(last->right) + 3, line->y + 5}, MouseButton::Left);
  EXPECT_EQ(page.chapter().currentChar, LastCharacter(*page.Line(0)));
}

TEST(ClickPlacement, FindsTheCharacterUnderThePoint) {
  // A line long enough that the tree's corner (its sizing handle) lies right of the clicks.
  EditingPage page({{u"甲乙丙己庚辛"}, {u"丁戊"}});
  const chunk* line = page.Line(0);
  const charItem* yi = line->firstChar->next;
  // 200 pixels right of the line's end: before its carriage return.
  ASSERT_TRUE(page.page.Click(Point{line->right + 200, line->y + 5}, MouseButton::Left));
  EXPECT_EQ(page.chapter().currentChar, LastCharacter(*line));
  // 2 pixels before a character's right edge: before the next character.
  page.page.Click(Point{static_cast<int>(yi->right) - 2, line->y + 5}, MouseButton::Left);
  EXPECT_EQ(page.chapter().currentChar, yi->next);
  page.page.Click(Point{static_cast<int>(yi->left) + 3, line->y + 5}, MouseButton::Left);
  EXPECT_EQ(page.chapter().currentChar, yi);
  // A press clears the selection; one far below the text is not the chapter's.
  page.Select(1, 0, 0, 2);
  EXPECT_FALSE(page.page.Click(Point{500, 1000}, MouseButton::Left));
  EXPECT_EQ(CutText(*page.chapter().root), u"");
  EXPECT_EQ(page.window.moves, 1) << "the press that nothing took moves the window";
  // The strip above the tree and its corners take the press without moving the caret; each
  // shows its cursor until the button is released.
  const chunk& root = *page.chapter().root;
  const struct {
    Point at;
    PageCursor cursor;
  } presses[] = {
      {{root.x + 100, root.y - 10}, PageCursor::Move},
      {{root.x - 4, root.y + 5}, PageCursor::SizeFalling},
      {{root.right + 3, root.y - 2}, PageCursor::SizeRising},
      {{root.x + 5, root.bottom + 5}, PageCursor::SizeRising},
      {{root.right + 3, root.bottom - 2}, PageCursor::SizeFalling},
  };
  for (const auto& press : presses) {
    page.window.cursors.clear();
    EXPECT_TRUE(page.page.Click(press.at, MouseButton::Left));
    page.page.Release(press.at, MouseButton::Left);
    EXPECT_EQ(page.window.cursors, (std::vector<PageCursor>{press.cursor, PageCursor::Arrow}))
        << press.at.x << "," << press.at.y;
  }
  EXPECT_EQ(page.chapter().currentChar, yi);
}

// The middle of the cell of character `index` of a line.
Point Centre(const chunk& line, int index) {
  const charItem* c = line.firstChar;
  for (int i = 0; i < index; ++i) c = c->next;
  return Point{static_cast<int>((c->left + c->right) / 2) - 3, static_cast<int>((c->top + c->bottom) / 2)};
}

struct ReleaseCase {
  const char* name;
  int pressParagraph, pressLine, pressIndex;
  // The release point from the page's lines.
  std::function<Point(EditingPage&)> release;
  bool lineMode;
};

TEST(MouseSelection, EachReleaseCaseSelectsItsRange) {
  // Paragraph 0: one line; paragraph 1: three lines (70 characters); paragraph 2: one line.
  const std::vector<Para> chapter = {{u"ABCDE"}, {LongText()}, {u"VWXYZ"}};
  auto lineText = [](EditingPage& p, int para, int line, int from, int to = -1) {
    std::u16string s;
    int i = 0;
    for (const charItem* c = p.Line(para, line)->firstChar; c; c = c->next, ++i)
      if (c->ch != u'\r' && i >= from && (to < 0 || i < to)) s.push_back(c->ch);
    return s;
  };
  const std::vector<ReleaseCase> cases = {
      {"same row: from the caret to the release character", 1, 1, 2,
       [](EditingPage& p) { return Centre(*p.Line(1, 1), 6); }, false},
      {"same row backwards", 1, 1, 6, [](EditingPage& p) { return Centre(*p.Line(1, 1), 2); }, false},
      {"a line above, by characters", 1, 2, 3, [](EditingPage& p) { return Centre(*p.Line(1, 0), 5); }, false},
      {"a line above, in line mode", 1, 2, 3, [](EditingPage& p) { return Centre(*p.Line(1, 0), 5); }, true},
      {"a line below, by characters", 1, 0, 5, [](EditingPage& p) { return Centre(*p.Line(1, 2), 3); }, false},
      {"a line below, in line mode", 1, 0, 5, [](EditingPage& p) { return Centre(*p.Line(1, 2), 3); }, true},
      {"a one-line paragraph above", 1, 1, 4, [](EditingPage& p) { return Centre(*p.Line(0), 2); }, false},
      {"a one-line paragraph below", 1, 1, 4, [](EditingPage& p) { return Centre(*p.Line(2), 2); }, false},
  };
  // The expected selections, built from the lines as laid out.
  auto expected = [&](EditingPage& p, int i) -> std::u16string {
    switch (i) {
      case 0: return lineText(p, 1, 1, 2, 6);
      case 1: return lineText(p, 1, 1, 2, 6);
      case 2: return lineText(p, 1, 0, 5) + lineText(p, 1, 1, 0) + lineText(p, 1, 2, 0, 3);
      case 3: return lineText(p, 1, 0, 0) + lineText(p, 1, 1, 0) + lineText(p, 1, 2, 0);
      case 4: return lineText(p, 1, 0, 5) + lineText(p, 1, 1, 0) + lineText(p, 1, 2, 0, 3);
      case 5: return lineText(p, 1, 0, 0) + lineText(p, 1, 1, 0) + lineText(p, 1, 2, 0);
      case 6: return u"ABCDE" + lineText(p, 1, 1, 0, 4);
      default: return LongText() + u"VWXYZ";
    }
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ReleaseCase& c = cases[i];
    SCOPED_TRACE(c.name);
    EditingPage page(chapter);
    page.page.SetSelectionMode(true);
    const Point press = Centre(*page.Line(c.pressParagraph, c.pressLine), c.pressIndex);
    ASSERT_TRUE(page.page.Click(press, MouseButton::Left));
    const Point release = c.release(page);
    // Line mode stays on while the pointer keeps near the left margin.
    page.page.MouseMove(c.lineMode ? Point{page.page.geometry().leftMargin + 5, release.y} : release);
    EXPECT_TRUE(page.editing->dragging());
    EXPECT_EQ(page.editing->lineMode(), c.lineMode);
    page.page.Release(release, MouseButton::Left);
    EXPECT_FALSE(page.editing->dragging());
    EXPECT_TRUE(page.editing->lineMode()) << "line mode is on again after a release";
    EXPECT_EQ(WideToUtf8(CutText(*page.chapter().root)), WideToUtf8(expected(page, static_cast<int>(i))));
  }
}

TEST(MouseSelection, DraggingShowsADashedLineAndNeedsSelectionMode) {
  EditingPage page({{u"甲乙丙丁"}, {u"戊己"}});
  const chunk& line = *page.Line(0);
  page.page.Click(Centre(line, 0), MouseButton::Left);
  page.page.MouseMove(Centre(line, 2));
  EXPECT_FALSE(page.editing->dragging()) << "selection mode is off";
  page.page.Release(Centre(line, 2), MouseButton::Left);
  EXPECT_EQ(CutText(*page.chapter().root), u"");

  page.page.SetSelectionMode(true);
  page.page.Click(Centre(line, 0), MouseButton::Left);
  page.page.MouseMove(Centre(line, 2));
  testing::RecordingCanvas canvas(1000, 1050);
  page.page.Paint(canvas);
  const auto& first = *line.firstChar;
  const auto& third = *line.firstChar->next->next;
  bool drawn = false;
  for (const testing::Call& call : canvas.calls)
    if (call.op == testing::Op::Line && call.pen.width == 6 && call.pen.style == PenStyle::Dash &&
        call.pen.colour == Rgb(200, 0, 0))
      drawn = call.at == DoubleRect{double(int(first.left)), double(int(first.bottom)), double(int(third.left)),
                                    double(int(first.bottom))};
  EXPECT_TRUE(drawn) << "a dashed line along the row from the caret to the pointer's character";
  page.page.Release(Centre(line, 2), MouseButton::Left);
  EXPECT_EQ(CutText(*page.chapter().root), u"甲乙");
}

TEST(Clipboard, CopyAndCutTakeTheSelectionAsTheirRulesSay) {
  EditingPage page({{u"int a;\rint b;", true}, {LongText()}, {u"末段"}});
  // Two whole code lines: each followed by CR LF.
  page.Select(0, 0, 0, 6);
  page.Select(0, 1, 0, 6);
  page.page.Command(command::kCopy);
  EXPECT_EQ(WideToUtf8(page.clipboard.Text()), "int a;\r\nint b;\r\n");
  // Across two text paragraphs: no break at the wrap points, one between the paragraphs.
  ClearSelection(*page.chapter().root);
  for (const chunk* line = page.Line(1); line; line = line->next)
    for (charItem* c = line->firstChar; c; c = c->next) c->selected = 1;
  page.Select(2, 0, 0, 1);
  page.page.Command(command::kCopy);
  EXPECT_EQ(page.clipboard.Text(), LongText() + u"\r\n末");
  EXPECT_TRUE(HasSelection(*page.chapter().root)) << "copy keeps the selection";
  EXPECT_FALSE(page.chapter().modified);

  // A clipboard that refuses the text: the user is told, and cut deletes nothing.
  page.clipboard.SetRefusing(true);
  page.page.Command(command::kCut);
  ASSERT_EQ(page.window.reported.size(), 1u);
  EXPECT_EQ(page.window.reported[0].message, kCannotCopyToClipboard);
  EXPECT_EQ(CutText(*page.chapter().root), LongText() + u"末");
  EXPECT_FALSE(page.chapter().modified);

  // Cut: the characters with no breaks; they leave the chapter and the caret stands there.
  page.clipboard.SetRefusing(false);
  page.page.Command(command::kCutToo);
  EXPECT_EQ(page.clipboard.Text(), LongText() + u"末");
  EXPECT_EQ(TextOf(page.chapter()), u"int a;\rint b;\n\n段");
  EXPECT_TRUE(page.chapter().modified);
  EXPECT_EQ(CaretOf(page.chapter()), (CaretAt{1, 0, u""}));
}

TEST(Undo, ReturnsTheExactTextAfterAMixedSequenceAndRedoesIt) {
  EditingPage page({{u"甲乙丙"}, {u"丁戊"}});
  std::vector<std::u16string> states{TextOf(page.chapter())};
  page.Caret(0, 0, 1);
  page.page.Text(u"天地");  // one step: typing in a row
  states.push_back(TextOf(page.chapter()));
  page.Key(PageKey::Enter);
  states.push_back(TextOf(page.chapter()));
  page.Key(PageKey::Backspace);
  states.push_back(TextOf(page.chapter()));
  page.Caret(1, 0, 0);
  page.Key(PageKey::Delete);
  states.push_back(TextOf(page.chapter()));
  page.clipboard.SetText(u"x\ry");
  page.page.Command(command::kPaste);
  states.push_back(TextOf(page.chapter()));
  page.Select(0, 0, 0, 2);
  page.page.Command(command::kCut);
  states.push_back(TextOf(page.chapter()));
  ASSERT_EQ(page.editing->history().undoSteps(), states.size() - 1);

  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(page.page.Command(command::kUndo));
    EXPECT_EQ(WideToUtf8(TextOf(page.chapter())), WideToUtf8(states[i - 1])) << "undo to state " << i - 1;
  }
  EXPECT_EQ(CaretOf(page.chapter()), (CaretAt{0, 0, u"乙丙"})) << "the caret returns to where typing began";
  for (std::size_t i = 1; i < states.size(); ++i) {
    page.page.Command(command::kRedo);
    EXPECT_EQ(WideToUtf8(TextOf(page.chapter())), WideToUtf8(states[i])) << "redo to state " << i;
  }
  // Typing after an undo drops what could be redone; another chapter drops the history.
  page.page.Command(command::kUndo);
  page.page.Text(u"人");
  page.page.Command(command::kRedo);
  EXPECT_EQ(page.editing->history().redoSteps(), 0u);
  page.page.StartNewChapter();
  EXPECT_EQ(page.editing->history().undoSteps(), 0u);
}

TEST(CaretKeys, ArrowsStepAlongAndAcrossLinesTurnedInColumns) {
  EditingPage page({{u"甲乙丙丁戊"}, {u"天地玄黄"}});
  chunk* first = page.Line(0);
  chunk* second = page.Line(1);
  EXPECT_FALSE(page.page.Key(KeyInput{PageKey::Left})) << "nothing before the first character";
  page.Key(PageKey::Right);
  EXPECT_EQ(page.chapter().currentChar->ch, u'乙');
  page.Key(PageKey::Down);
  EXPECT_EQ(page.chapter().currentBlock, second);
  EXPECT_FALSE(page.page.Key(KeyInput{PageKey::Down})) << "no line after the last";
  page.Key(PageKey::Up);
  EXPECT_EQ(page.chapter().currentBlock, first);
  // Past a line's end the caret goes on into the next line.
  for (int i = 0; i < 5; ++i) page.Key(PageKey::Right);
  EXPECT_EQ(page.chapter().currentBlock, second);
  EXPECT_EQ(page.chapter().currentChar->ch, u'天');

  // Columns run top to bottom, right to left: left goes to the next column, right to the one
  // before, down along the column and up back along it.
  EXPECT_EQ(StepOfArrow(PageKey::Left, true), CaretStep::LineAfter);
  EXPECT_EQ(StepOfArrow(PageKey::Up, true), CaretStep::Back);
  EXPECT_EQ(StepOfArrow(PageKey::Right, true), CaretStep::LineBefore);
  EXPECT_EQ(StepOfArrow(PageKey::Down, true), CaretStep::Forward);
  EXPECT_EQ(StepOfArrow(PageKey::Home, true), std::nullopt);
}

TEST(CaretShape, IsABarBeforeTheCharacterInRowsAndAboveItInColumns) {
  EditingPage page({{u"甲乙"}});
  const charItem& yi = *page.Line(0)->firstChar->next;
  page.Caret(0, 0, 1);
  const auto rows = page.page.CaretRect();
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, (IntRect{static_cast<int>(yi.left), static_cast<int>(yi.top), static_cast<int>(yi.left) + 2,
                            static_cast<int>(yi.top) + yi.size}));
  page.page.SetVertical(true);
  page.Caret(0, 0, 1);
  const charItem& turned = *page.chapter().currentChar;
  const auto columns = page.page.CaretRect();
  ASSERT_TRUE(columns);
  EXPECT_EQ(*columns, (IntRect{static_cast<int>(turned.left), static_cast<int>(turned.top),
                               static_cast<int>(turned.left) + turned.size, static_cast<int>(turned.top) + 3}));
}

}  // namespace
}  // namespace zerrin
