// The code page of a chapter: golden pages in both style modes with and without the code
// background, well-formed XHTML, the current-block mode, the lines of a code paragraph, and
// writing the file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "codecolour/code_page.h"
#include "document/chapter_file.h"
#include "document/chunk_ops.h"
#include "document/xml_cursor.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

// A title, a code block, a text paragraph of two wrap lines and a second code block that calls
// the function the first one defined.
constexpr char16_t kChapterXml[] =
    u"<Page><Body Type=\"C4\">"
    u"<Chunk Type=\"R1\"><Chunk>第一章 代码</Chunk></Chunk>"
    u"<Chunk Type=\"R1\" Code=\"1\">"
    u"<Chunk Code=\"1\">#include &lt;stdio.h&gt;</Chunk>"
    u"<Chunk Code=\"1\">int main(void) {</Chunk>"
    u"<Chunk Code=\"1\">    if (a &amp;&amp; b) printf(\"%d\", 12);</Chunk>"
    u"<Chunk Code=\"1\">    return 0;</Chunk>"
    u"<Chunk Code=\"1\">}</Chunk></Chunk>"
    u"<Chunk Type=\"R1\"><Chunk>文字里有 a&lt;b 与 x &amp; y，</Chunk><Chunk>折行之后。</Chunk></Chunk>"
    u"<Chunk Type=\"R1\" Code=\"1\"><Chunk Code=\"1\">x = main();</Chunk></Chunk>"
    u"</Body></Page>";

constexpr char16_t kPageEnd[] = u"<br /><br /></div></body></html>";

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CodePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<LoadedChapter> loaded = ParseChapter(kChapterXml, PageGeometry{});
    ASSERT_TRUE(loaded.ok());
    chapter_ = std::move(loaded->chapter);
  }
  const chunk& Paragraph(int index) const {
    const chunk* p = chapter_.root->first;
    for (int i = 0; i < index; ++i) p = NextChild(*p);
    return *p;
  }
  std::u16string Page(const ColourSettings& colours, const chunk* caret) {
    CodeWordTables words = CodeWordTables::Standard();
    return CodePage(*chapter_.root, caret, colours, words);
  }

  Chapter chapter_;
  test::TempFolder folder_{"zerrin_code_page"};
};

struct GoldenCase {
  const char* name;
  int pubMode;
  int drawBg;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class CodePageGolden : public CodePageTest, public ::testing::WithParamInterface<GoldenCase> {};

// The page written for the whole chapter equals its golden file byte for byte.
// ZERRIN_UPDATE_GOLDENS=1 writes the goldens anew (read each before keeping it).
TEST_P(CodePageGolden, WholeChapterMatchesGoldenAndIsWellFormed) {
  const GoldenCase& c = GetParam();
  ColourSettings colours;
  colours.CodePubMode = c.pubMode;
  colours.DrawBg = c.drawBg;
  colours.CodeHtmlMode = 1;
  const std::u16string page = Page(colours, nullptr);

  CXmlCursor xml;
  xml.SetDocument(page);
  EXPECT_EQ(WideToUtf8(xml.GetParseMessage()), "");
  // Read without its DTD, XML knows only its five named entities; the rest must be numeric.
  for (std::size_t at = page.find(u'&'); at != std::u16string::npos; at = page.find(u'&', at + 1)) {
    const std::u16string_view rest = std::u16string_view(page).substr(at);
    const bool known = rest.starts_with(u"&amp;") || rest.starts_with(u"&lt;") || rest.starts_with(u"&gt;") ||
                       rest.starts_with(u"&quot;") || rest.starts_with(u"&apos;") || rest.starts_with(u"&#");
    EXPECT_TRUE(known) << WideToUtf8(std::u16string(rest.substr(0, 8)));
  }
  EXPECT_EQ(page.find(u"background-color") != std::u16string::npos, c.drawBg == 1);

  const std::u16string written = folder_.File(u"code.html");
  ASSERT_TRUE(WriteCodePage(written, page).ok());
  const std::string bytes = ReadBytes(ToPath(written));
  EXPECT_EQ(bytes, WideToUtf8(page));  // UTF-8, no byte-order mark

  const std::filesystem::path golden = std::filesystem::path(ZERRIN_GOLDEN_DIR) / (std::string(c.name) + ".html");
  if (const char* update = std::getenv("ZERRIN_UPDATE_GOLDENS"); update && *update == '1') {
    std::ofstream(golden, std::ios::binary) << bytes;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing (ZERRIN_UPDATE_GOLDENS=1 makes it)";
  EXPECT_EQ(bytes, ReadBytes(golden)) << "differs from " << golden;
}

INSTANTIATE_TEST_SUITE_P(Modes, CodePageGolden,
                         ::testing::Values(GoldenCase{"class_background", 0, 1}, GoldenCase{"class_no_background", 1, 0},
                                           GoldenCase{"inline_background", 3, 1}, GoldenCase{"inline_no_background", 3, 0}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

TEST_F(CodePageTest, CurrentBlockModeShowsOnlyTheCaretsCodeParagraph) {
  for (int pubMode : {0, 3}) {
    ColourSettings colours;
    colours.CodePubMode = pubMode;
    colours.CodeHtmlMode = 0;
    const std::u16string empty = Page(colours, nullptr);
    ASSERT_TRUE(empty.ends_with(kPageEnd));
    EXPECT_EQ(empty.find(u"<pre"), std::u16string::npos);
    EXPECT_EQ(empty.find(u"<p\n"), std::u16string::npos);
    // A caret in a text paragraph gives the same page without content.
    EXPECT_EQ(Page(colours, &Paragraph(2)), empty);

    CodeWordTables words = CodeWordTables::Standard();
    const std::u16string block = CodeBlockHtml(Paragraph(3), colours, words);
    const std::u16string withBlock = Page(colours, &Paragraph(3));
    EXPECT_EQ(withBlock, empty.substr(0, empty.size() - std::u16string_view(kPageEnd).size()) + block + kPageEnd);
    // Alone, the last block has not learned main from the first.
    EXPECT_NE(block.find(u"&#160;main<span"), std::u16string::npos) << WideToUtf8(block);
  }
}

TEST_F(CodePageTest, TextParagraphIsEscapedAndItsWrapLinesJoined) {
  EXPECT_EQ(WideToUtf8(TextParagraphHtml(Paragraph(2))), "文字里有 a&lt;b 与 x &amp; y，折行之后。");
}

// A line of a code paragraph ends at a carriage return, not at the end of a line block: a long
// line wrapped over two blocks on the page is still one line of code.
TEST_F(CodePageTest, CodeLinesEndAtCarriageReturns) {
  chunk paragraph;
  paragraph.type = kContainer;
  paragraph.code = 1;
  chunk* wrapped = AddChild(kCharBlock, 3, &paragraph, nullptr);
  FillBlock(*wrapped, u"{a", false);
  chunk* rest = AddChild(kCharBlock, 3, &paragraph, wrapped);
  FillBlock(*rest, u"b}\r\rc", false);
  ColourSettings colours;
  CodeWordTables words;
  EXPECT_EQ(WideToUtf8(CodeBlockHtml(paragraph, colours, words)),
            "<pre><br /><span\nclass=\"operator_D\">{</span>ab<span\nclass=\"operator_D\">}</span><br />"
            "<br />c<br /><br /></pre>");
}

TEST_F(CodePageTest, WriteFailureLeavesNoFileAndSaysSo) {
  std::ofstream(folder_.path() / "plain") << "x";
  const Status status = WriteCodePage(folder_.File(u"plain/code.html"), u"<html/>");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().code, ErrorCode::WriteFailed);
  EXPECT_EQ(CodePagePath(u"/prog/"), u"/prog/code.html");
}

}  // namespace
}  // namespace zerrin
