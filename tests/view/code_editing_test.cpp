// Program source edits and export from the page: pasting code (cleaning, code and text
// paragraphs), re-indenting a code block, the commands reaching them through the page, and
// the page's HTML export writing code.html and handing it to the desktop.

#include <gtest/gtest.h>

#include "chapter_builder.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "recording_canvas.h"
#include "recording_window.h"
#include "support/fake_clipboard.h"
#include "support/recording_desktop_shell.h"
#include "support/temp_folder.h"
#include "view/core/editing/code_editing.h"
#include "view/core/editing/code_editing_module.h"
#include "view/core/export/code_page_export.h"
#include "view/core/page/page_commands.h"
#include "view/core/page/page_controller.h"
#include "view/core/layout/page_layout.h"
#include "view/core/reader/page_reader.h"
#include "view/core/editing/editing_module.h"

namespace zerrin {
namespace {

using testing::AddParagraph;
using testing::Chars;
using testing::Children;
using testing::MakeRoot;

// As these cases show, carriage returns before line feeds go, leading blank lines (including one
// holding only an ideographic space) are dropped, a tab becomes four spaces and U+00AC is removed;
// the "[cpp] view plaincopy" marker becomes a line feed, an ideographic-space line and a line
// feed, unless it opens the text.
TEST(PastedCode, IsCleanedOfWebPageMarks) {
  EXPECT_EQ(CleanPastedCode(u"\r\n\u3000\r\nint\ta;\u00AC\n"), u"int    a;\n");
  EXPECT_EQ(CleanPastedCode(u"x;[cpp] view plaincopy\ny;"), u"x;\n\u3000\n\ny;");
  EXPECT_EQ(CleanPastedCode(u"[cpp] view plaincopy\ny;"), u"y;") << "no blank line before the first";
  EXPECT_EQ(CleanPastedCode(u"\r\n\u3000"), u"");
}

// The pasted text and the paragraphs expected from it, each a code flag followed by its lines.
struct SplitCase {
  const char* name;
  std::u16string_view text;
  std::vector<PastedParagraph> paragraphs;
};

class PastedParagraphs : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PastedParagraphs, FollowTheFirstCharacterOfEachLine) {
  EXPECT_EQ(SplitPastedCode(GetParam().text), GetParam().paragraphs);
}

// As these cases show, consecutive code lines share one paragraph and keep their leading blanks
// and empty lines, a line beginning with a Chinese character or a number is a text paragraph of
// its own, and leading ideographic spaces are removed from text lines.
INSTANTIATE_TEST_SUITE_P(
    Texts, PastedParagraphs,
    ::testing::Values(
        SplitCase{"code_lines_keep_their_blanks", u"int main()\r\n{\n    return 0;\n}",
                  {{true, {u"int main()", u"{", u"    return 0;", u"}"}}}},
        SplitCase{"numbered_text_then_code", u"1. 先编译\n  gcc a.c\n  ./a.out",
                  {{false, {u"1. 先编译"}}, {true, {u"  gcc a.c", u"  ./a.out"}}}},
        SplitCase{"chinese_lines_are_text_each", u"说明\n\u3000\u3000第二段\nx = 1;",
                  {{false, {u"说明"}}, {false, {u"第二段"}}, {true, {u"x = 1;"}}}},
        // The marker's blank line (an ideographic space) is an empty text paragraph between
        // two code paragraphs.
        SplitCase{"marker_becomes_a_blank_line", u"a;\n\u3000\n\nb;",
                  {{true, {u"a;"}}, {false, {u""}}, {false, {u""}}, {true, {u"b;"}}}},
        SplitCase{"empty_line_stays_in_code", u"a;\n\nb;", {{true, {u"a;", u"", u"b;"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines before re-indenting and the lines expected after it.
struct IndentCase {
  const char* name;
  std::vector<std::u16string> lines;
  std::vector<std::u16string> indented;
};

class Reindent : public ::testing::TestWithParam<IndentCase> {};

TEST_P(Reindent, FollowsBracesAndControlWords) {
  EXPECT_EQ(ReindentCodeLines(GetParam().lines), GetParam().indented);
}

// As these cases show, leading blanks are dropped and each level adds two spaces; a control word
// indents only the next line, a "{" after it stays at the word's level, and a "}" with no open
// block goes to column zero.
INSTANTIATE_TEST_SUITE_P(
    Blocks, Reindent,
    ::testing::Values(
        IndentCase{"after_if", {u"  if(a)", u"b;"}, {u"if(a)", u"  b;"}},
        IndentCase{"brace_after_while", {u"  while(x)", u"{", u"y;", u"}"}, {u"while(x)", u"{", u"  y;", u"}"}},
        IndentCase{"close_with_empty_stack", {u"    }", u"x;"}, {u"}", u"x;"}},
        IndentCase{"nested_blocks",
                   {u"int f()", u"{", u"for(;;)", u"{", u"g();", u"}", u"return 0;", u"}"},
                   {u"int f()", u"{", u"  for(;;)", u"  {", u"    g();", u"  }", u"  return 0;", u"}"}},
        // The test is a substring one: "gift" holds "if".
        IndentCase{"substring_match", {u"gift;", u"x;"}, {u"gift;", u"  x;"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture holds a text paragraph followed by a code paragraph with uneven indents; PlaceTree
// gives every cell a position, so a test can compare cell positions after an edit.
class CodeOnPage : public ::testing::Test {
 protected:
  void SetUp() override {
    chapter_.root = MakeRoot(layout_);
    AddParagraph(*chapter_.root, {u"正文"});
    code_ = AddParagraph(*chapter_.root, {u"  while(x)", u"    {", u"y;", u"}"}, true);
    PlaceTree(*chapter_.root, layout_);
  }

  // Drops the carriage return that ends each line, so a paragraph compares with plain strings line
  // by line.
  std::vector<std::u16string> Lines(const chunk& paragraph) {
    std::vector<std::u16string> out;
    for (const chunk* b : Children(paragraph)) {
      std::u16string line;
      for (const charItem* c : Chars(*b))
        if (c->ch != u'\r') line += c->ch;
      out.push_back(line);
    }
    return out;
  }

  PageGeometry layout_;
  Chapter chapter_;
  // Points into the tree owned by chapter_.root.
  chunk* code_ = nullptr;
};

TEST_F(CodeOnPage, ReindentRewritesTheCaretsCodeBlock) {
  chunk* second = Children(*code_)[1];
  chapter_.currentBlock = second;
  // This space is removed, so the caret has to move to the line's new first character.
  chapter_.currentChar = Chars(*second)[1];  // a leading space that goes
  ASSERT_TRUE(ReindentCode(chapter_, layout_));
  EXPECT_EQ(Lines(*code_), (std::vector<std::u16string>{u"while(x)", u"{", u"  y;", u"}"}));
  EXPECT_EQ(chapter_.currentChar, second->firstChar);
  EXPECT_TRUE(chapter_.modified);
  // The line's cells were placed again: "{" now starts the line.
  EXPECT_EQ(second->firstChar->left, Children(*code_)[0]->firstChar->left);

  // The first line of the text paragraph: re-indenting refuses it and leaves the modified flag as
  // it was.
  chapter_.currentBlock = chapter_.root->first->first;  // a text paragraph
  chapter_.modified = false;
  EXPECT_FALSE(ReindentCode(chapter_, layout_));
  EXPECT_FALSE(chapter_.modified);
}

TEST_F(CodeOnPage, PasteInsertsCodeAndTextParagraphsAfterTheCaretsParagraph) {
  chunk* text = chapter_.root->first;
  chapter_.currentBlock = text->first;
  chapter_.currentChar = Chars(*text->first)[1];
  // The marker is cleaned away; the two code lines become one code paragraph at the code size,
  // "说明" becomes a text paragraph, and both are inserted after the caret's paragraph, ahead of the
  // old code paragraph.
  ASSERT_TRUE(PasteCode(chapter_, u"[cpp] view plaincopy\r\nint a;\r\n  a++;\r\n说明", layout_));
  const std::vector<chunk*> paragraphs = Children(*chapter_.root);
  ASSERT_EQ(paragraphs.size(), 4u);
  EXPECT_EQ(paragraphs[1]->code, 1);
  EXPECT_EQ(Lines(*paragraphs[1]), (std::vector<std::u16string>{u"int a;", u"  a++;"}));
  EXPECT_EQ(Children(*paragraphs[1])[0]->size, layout_.codeSize);
  EXPECT_EQ(paragraphs[2]->code, 0);
  EXPECT_EQ(Lines(*paragraphs[2]), (std::vector<std::u16string>{u"说明"}));
  EXPECT_EQ(paragraphs[3], code_) << "the old code paragraph follows";
  EXPECT_GT(paragraphs[3]->y, paragraphs[2]->y) << "placed below the pasted ones";
  // The caret moves to the start of the line it was on.
  EXPECT_EQ(chapter_.currentChar, text->first->firstChar);
  EXPECT_TRUE(chapter_.modified);

  chapter_.modified = false;
  // Text that cleans down to nothing inserts no paragraph and leaves the chapter unmodified.
  EXPECT_FALSE(PasteCode(chapter_, u"\r\n\u3000", layout_)) << "nothing left after cleaning";
  EXPECT_FALSE(chapter_.modified);
  chapter_.currentBlock = nullptr;
  EXPECT_FALSE(PasteCode(chapter_, u"x;", layout_)) << "no caret";
}

// Counts calls to StopAndWait, so the test can check that each command stops reading aloud before
// it edits.
struct CountingReading final : ReadingAloud {
  void StopAndWait() override { ++stops; }
  int stops = 0;
};

// The commands reach the code editing module past the reader, and the HTML button's export
// writes code.html in the program folder and asks the desktop to open it.
TEST(CodeCommands, ReachThePageThroughItsModules) {
  test::TempFolder folder("zerrin_code_commands");
  testing::RecordingWindow window;
  testing::FakePictureSource pictures;
  ColourSettings colours;
  colours.CodeHtmlMode = 0;
  PageController page(window, PageServices{folder.folder(), pictures, colours});
  test::RecordingDesktopShell shell;
  CodePageExport html(colours, shell);
  html.Attach(page);
  // Handing the export to the reader lets kWriteHtml reach it through the page.
  InstallReader(page, SystemLibraryPlaces(folder.folder(), u"/home/reader", u""), PageSubsystems{.html = &html});
  test::FakeClipboard clipboard;
  auto editingModule = std::make_unique<EditingModule>(page, clipboard);
  // The reference is taken before the move, which empties the unique_ptr; the module itself stays
  // alive inside the page.
  EditingModule& editing = *editingModule;
  page.AddModule(std::move(editingModule));
  // The code editing module is given a reference to the editing module, so that one must already
  // have been added.
  page.AddModule(std::make_unique<CodeEditingModule>(page, clipboard, editing));
  CountingReading reading;
  page.SetReading(&reading);
  page.Resize(1000, 800);
  page.StartNewChapter();

  // Each command is an edit: reading aloud stops first and the step can be undone alone.
  clipboard.SetText(u"if(a)\nb = a && c;");
  const int stopsBefore = reading.stops;
  EXPECT_TRUE(page.Command(command::kPasteCode));
  EXPECT_EQ(reading.stops, stopsBefore + 1);
  EXPECT_EQ(editing.history().undoSteps(), 1u);
  // root->first is the new chapter's empty paragraph, and the paste goes after it.
  const chunk* pasted = page.chapter().root->first->next;
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->code, 1);

  // The caret stands at the start of the second pasted line, "b = a && c;".
  page.chapter().currentBlock = pasted->first->next;
  page.chapter().currentChar = pasted->first->next->firstChar;
  EXPECT_TRUE(page.Command(command::kReindentCode));
  EXPECT_EQ(reading.stops, stopsBefore + 2);
  EXPECT_EQ(editing.history().undoSteps(), 2u);
  pasted = page.chapter().root->first->next;
  // "b" was at column zero and re-indenting put two spaces before it.
  EXPECT_EQ(pasted->first->next->firstChar->ch, u' ') << "indented under the if";


  EXPECT_TRUE(page.Command(command::kWriteHtml));
  const std::u16string path = folder.folder() + u"code.html";
  ASSERT_EQ(shell.calls().size(), 1u);
  EXPECT_EQ(shell.calls()[0].target, path);
  const std::optional<std::string> written = ReadFileBytes(path);
  ASSERT_TRUE(written);
  // In the written HTML, spaces appear as &#160; entities and "&&" is escaped, so the line reads
  // as typed.
  EXPECT_NE(written->find("&#160;&#160;b&#160;"), std::string::npos) << *written;
  EXPECT_NE(written->find("&amp;&amp;"), std::string::npos);
  EXPECT_TRUE(window.reported.empty());

  // A program folder that cannot be written: the error is reported and nothing is opened.
  std::filesystem::remove_all(ToPath(folder.folder()));
  EXPECT_TRUE(page.Command(command::kWriteHtml));
  EXPECT_EQ(shell.calls().size(), 1u);
  EXPECT_EQ(window.reported.size(), 1u);

  // The export added no undo step, so two undos take back the re-indent and then the paste.
  EXPECT_TRUE(page.Command(command::kUndo));
  pasted = page.chapter().root->first->next;
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->first->next->firstChar->ch, u'b') << "undo takes back the re-indent alone";
  EXPECT_TRUE(page.Command(command::kUndo));
  EXPECT_EQ(page.chapter().root->first->next, nullptr) << "and then the paste";
}

}  // namespace
}  // namespace zerrin
