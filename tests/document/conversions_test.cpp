/*
 * Tests the conversions of chapter XML read through a CXmlCursor: BlockPlainText strips T-run tags
 * and carriage returns from one block's text, ConvertForPublishing turns a publishable Page into a
 * body string with a status, and ConvertToUnits gives one string per paragraph. Inputs are small
 * XML strings wrapped by Doc; the last tests check that the caller's cursor is left where it was
 * and that very deep nesting is cut off rather than followed.
 */
#include "document/conversions.h"

#include <gtest/gtest.h>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

// The returned cursor has the whole string as its document.
CXmlCursor Doc(std::u16string_view xml) {
  CXmlCursor x;
  x.SetDocument(xml);
  return x;
}

// T tags go and their text stays, carriage returns go, F tags and a top-level closing tag stay as
// text; an unclosed opening tag drops what follows it, and "[T0][[/T]T3]" is the escaped literal
// "[T3]".
TEST(BlockPlainText, Cases) {
  struct Case {
    std::u16string in;
    std::u16string out;
  } cases[] = {
      {u"\r", u""},
      {u"山[T3]高[/T]水", u"山高水"},
      {u"a\rb\r", u"ab"},
      {u"[F2]x[/F]y", u"[F2]x[/F]y"},
      {u"[T1]a\rb", u"ab"},
      {u"[T1", u""},
      {u"[T2]x[/", u"x"},
      {u"[T0][[/T]T3]", u"[T3]"},
      {u"[/T]", u"[/T]"},
  };
  for (const auto& c : cases) EXPECT_EQ(BlockPlainText(c.in), c.out) << WideToUtf8(c.in);
}

// A Page with Count_Input and no PublishStatus, or with PublishStatus 0, is read-only and gives an
// empty body; an element other than Page is not refused.
TEST(ConvertForPublishing, OwnChaptersAreReadOnly) {
  const auto r = ConvertForPublishing(Doc(u"<Page Count_Input=\"3\"><Body><Chunk Type=\"R1\"><Chunk>x</Chunk></Chunk></Body></Page>"));
  EXPECT_EQ(r.status, kPublishReadOnly);
  EXPECT_EQ(r.body, u"");
  EXPECT_EQ(ConvertForPublishing(Doc(u"<Page PublishStatus=\"0\"/>")).status, kPublishReadOnly);
  EXPECT_EQ(ConvertForPublishing(Doc(u"<Other/>")).status, kPublishOk);
}

// R paragraphs are wrapped in p; a change of Manner between neighbouring blocks adds a space, a
// missing Manner counting as 9; pictures and free-text groups give spaces around their text; a
// free-text group without TextEx stops the conversion with its own status and an empty body.
TEST(ConvertForPublishing, ParagraphsAndBlocks) {
  struct Case {
    const char* name;
    std::u16string body;  // inside <Page PublishStatus="1"><Body>…</Body></Page>
    std::u16string expected;
    int status;
  } cases[] = {
      {"paragraph", u"<Chunk Type=\"R1\"><Chunk>山[T3]高[/T]水</Chunk></Chunk>", u"<p>山高水</p>", 0},
      {"carriage return block", u"<Chunk Type=\"R1\"><Chunk>\r</Chunk></Chunk>", u"<p></p>", 0},
      {"manner change", u"<Chunk Type=\"R2\"><Chunk Manner=\"1\">a</Chunk><Chunk Manner=\"2\">b</Chunk></Chunk>",
       u"<p>a b</p>", 0},
      {"same manner", u"<Chunk Type=\"R2\"><Chunk Manner=\"1\">a</Chunk><Chunk Manner=\"1\">b</Chunk></Chunk>",
       u"<p>ab</p>", 0},
      {"missing manner is 9", u"<Chunk Manner=\"9\">a</Chunk><Chunk>b</Chunk><Chunk Manner=\"3\">c</Chunk>", u"ab c", 0},
      {"F tags kept", u"<Chunk Type=\"R1\"><Chunk>[F1]x[/F]</Chunk></Chunk>", u"<p>[F1]x[/F]</p>", 0},
      {"pictures", u"<Chunk PotType=\"1\" Intro=\"图\"/><Chunk PotType=\"2\"/><Chunk PotType=\"7\">no</Chunk>", u" 图  ", 0},
      {"united block", u"<Chunk Type=\"R\" Action=\"United\"><Chunk>a</Chunk><Chunk>[T1]b[/T]</Chunk></Chunk>", u"ab", 0},
      {"unknown action", u"<Chunk Type=\"R\" Action=\"Other\"><Chunk>a</Chunk></Chunk>", u"", 0},
      {"free-text group",
       u"<Chunk PotType=\"11\"><Chunk><TextEx><Chunk>a</Chunk></TextEx></Chunk>"
       u"<Chunk HorV=\"1\"><Chunk><TextEx><Chunk>b</Chunk></TextEx></Chunk></Chunk></Chunk>",
       u" a  b ", 0},
      {"free-text group without TextEx", u"<Chunk PotType=\"11\"><Chunk><Other/></Chunk></Chunk><Chunk>after</Chunk>", u"",
       kPublishMissingTextEx},
  };
  for (const auto& c : cases) {
    // Each case body is placed inside a publishable Page and Body.
    const auto r = ConvertForPublishing(Doc(u"<Page PublishStatus=\"1\"><Body>" + c.body + u"</Body></Page>"));
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(WideToUtf8(r.body), WideToUtf8(c.expected)) << c.name;
  }
}

TEST(ConvertToUnits, OneUnitPerParagraph) {
  // Typed paragraphs give a unit starting with '\n', T tags stripped, F tags kept and CR-only
  // blocks dropped; the picture gives an empty unit and a loose block its bare text.
  const auto units = ConvertToUnits(Doc(
      u"<Page PublishStatus=\"1\"><Body><Chunk Type=\"R1\"><Chunk>山[T3]高[/T]水</Chunk></Chunk>"
      u"<Chunk Type=\"C2\"><Chunk>[F1]a[/F]</Chunk><Chunk>\r</Chunk><Chunk>b</Chunk></Chunk>"
      u"<Chunk PotType=\"2\"/><Chunk>loose</Chunk></Body></Page>"));
  ASSERT_EQ(units.size(), 4u);
  EXPECT_EQ(units[0], u"\n山高水");
  EXPECT_EQ(units[1], u"\n[F1]a[/F]b");
  EXPECT_EQ(units[2], u"");
  EXPECT_EQ(units[3], u"loose");
  // A Page without Body and a document with no Page both give no units.
  EXPECT_TRUE(ConvertToUnits(Doc(u"<Page/>")).empty());
  EXPECT_TRUE(ConvertToUnits(Doc(u"<Nope/>")).empty());
}

// After both conversions the cursor must still be at element 0, so the caller can search the
// document again.
TEST(Conversions, LeaveTheCallersCursorAlone) {
  CXmlCursor x = Doc(u"<Page PublishStatus=\"1\"><Body><Chunk Type=\"R1\"><Chunk>a</Chunk></Chunk></Body></Page>");
  ConvertForPublishing(x);
  ConvertToUnits(x);
  EXPECT_EQ(x.CurrentElement(), 0);
  EXPECT_TRUE(x.FindElement(u"Page"));
}

// 5000 nested R chunks pass the nesting cut: the innermost text is left out, yet the status stays
// OK and one unit comes back.
TEST(Conversions, DeepNestingIsCut) {
  std::u16string xml = u"<Page PublishStatus=\"1\"><Body>";
  for (int i = 0; i < 5000; ++i) xml += u"<Chunk Type=\"R\">";
  xml += u"<Chunk>deep</Chunk>";
  for (int i = 0; i < 5000; ++i) xml += u"</Chunk>";
  xml += u"</Body></Page>";
  const auto r = ConvertForPublishing(Doc(xml));
  EXPECT_EQ(r.status, kPublishOk);
  EXPECT_EQ(r.body.find(u"deep"), std::u16string::npos);
  EXPECT_EQ(ConvertToUnits(Doc(xml)).size(), 1u);
}

}  // namespace
}  // namespace zerrin
