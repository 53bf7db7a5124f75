/*
 * Tests CXmlCursor, which parses an XML text into a table of element records and keeps a
 * current-element position over that table. Record 0 stands for the document. Every other record
 * holds an element's offsets, tag lengths, level, flags and parent, first-child and next-sibling
 * links. The parse tests check the first problem reported and the exact records built, for both
 * well-formed and ill-formed text. The navigation tests drive FindElement, EnterElement and
 * LeaveElement, which only succeed once SetDocument or AddElement has given the cursor a document.
 * The edit tests change attributes, text and elements in place, then compare the whole table with
 * a fresh parse of the edited text, so a stale offset or link shows up.
 */
#include "document/xml_cursor.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <vector>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

using Rec = XmlElementRecord;

// Walks both tables in document order and compares every record: edits must leave the table
// exactly as a fresh parse of the edited text would build it.
void ExpectTableMatchesReparse(const CXmlCursor& edited) {
  // A second cursor parses the edited text from scratch, and its table is the reference.
  CXmlCursor fresh;
  fresh.SetDocument(edited.GetDocument());
  // Walks both trees in step, a in the edited table and b in the fresh one. Edits may leave record
  // indexes different between the two tables, so records are paired by their place in the tree,
  // not by index. std::function gives the lambda a name it can call itself by.
  std::function<void(int, int)> walk = [&](int a, int b) {
    const Rec& ra = edited.Record(a);
    const Rec& rb = fresh.Record(b);
    EXPECT_EQ(ra.start, rb.start) << "record " << a;
    EXPECT_EQ(ra.length, rb.length) << "record " << a;
    EXPECT_EQ(ra.startTagLength(), rb.startTagLength()) << "record " << a;
    EXPECT_EQ(ra.endTagLength(), rb.endTagLength()) << "record " << a;
    EXPECT_EQ(ra.level(), rb.level()) << "record " << a;
    // 0 marks the end of a child or sibling chain.
    int ca = ra.firstChild, cb = rb.firstChild;
    while (ca != 0 && cb != 0) {
      // Besides the shape, the edited table's parent links must point back to the record being
      // walked.
      EXPECT_EQ(edited.Record(ca).parent, a);
      walk(ca, cb);
      ca = edited.Record(ca).nextSibling;
      cb = fresh.Record(cb).nextSibling;
    }
    // If one chain runs out before the other, the two tables have different numbers of children
    // here.
    EXPECT_EQ(ca == 0, cb == 0) << "children of record " << a;
  };
  walk(0, 0);
}

TEST(XmlCursor, NewCursorIsEmpty) {
  CXmlCursor x;
  EXPECT_EQ(x.GetDocument(), u"");
  EXPECT_EQ(x.GetParseMessage(), u"Empty document");
  EXPECT_FALSE(x.FindElement(u"Page"));
  EXPECT_FALSE(x.FindElement());
  // Room for 8 records before any document is set; TableCapacityRules counts on this starting
  // size.
  EXPECT_EQ(x.TableCapacity(), 8u);
  EXPECT_FALSE(x.EnterElement());
  EXPECT_FALSE(x.LeaveElement());
  EXPECT_FALSE(x.SetAttribute(u"a", u"b"));
  // A null document is refused, and the message stays as it was.
  EXPECT_FALSE(x.SetDocument(nullptr));
  EXPECT_EQ(x.GetParseMessage(), u"Empty document");
}

// One row of the table below: the input, whether SetDocument must accept it, and the exact first
// message, which is empty when the text is well-formed.
struct ParseCase {
  const char* document;
  bool wellFormed;
  const char* message;
};
// Names the case in test listings (instead of its raw bytes, which differ from build to build).
void PrintTo(const ParseCase& c, std::ostream* os) { *os << (c.wellFormed ? "well-formed" : c.message); }

class ParseMessages : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseMessages, FirstProblemIsReported) {
  const ParseCase& c = GetParam();
  CXmlCursor x;
  // SetDocument returns the well-formed flag, and the text is kept exactly as given even when
  // parsing fails.
  EXPECT_EQ(x.SetDocument(W(c.document)), c.wellFormed);
  EXPECT_EQ(WideToUtf8(x.GetParseMessage()), c.message);
  EXPECT_EQ(x.GetDocument(), W(c.document));
}

// In the doctype rows, a '>' inside quotes, comments or processing instructions does not end the
// declaration. An unclosed quote makes the doctype run to the end, so it is reported unterminated.
// Only the earliest problem of a text is named.
INSTANTIATE_TEST_SUITE_P(
    AllMessages, ParseMessages,
    ::testing::Values(
        ParseCase{"<a><b/>text<![CDATA[<x>]]><?pi ?><!-- c --></a>", true, ""},
        ParseCase{"<!DOCTYPE a [<!ELEMENT a ANY>]>\r\n<a x='>'/>", true, ""},
        // Quoted literals, comments and processing instructions in the doctype are text.
        ParseCase{"<!DOCTYPE a [<!ENTITY e \"<foo/&#62;\">]><a/>", true, ""},
        ParseCase{"<!DOCTYPE a [<!ENTITY e '>' ><!ATTLIST a x CDATA \"<\">]><a/>", true, ""},
        ParseCase{"<!DOCTYPE a SYSTEM \"a>b.dtd\"><a/>", true, ""},
        ParseCase{"<!DOCTYPE a [<!-- it's <x --><?pi don't > ?>]><a/>", true, ""},
        ParseCase{"<!DOCTYPE a [<!ENTITY e \"x>]><a/>", false, "Doctype at offset 0 unterminated"},
        ParseCase{"just text", false, "No root element"},
        ParseCase{"<!-- only -->", false, "No root element"},
        ParseCase{"<a></a><b/>", false, "Root element has sibling"},
        ParseCase{"<a></x></a>", false, "No start tag for end tag 'x' at offset 3"},
        ParseCase{"<a>", false, "Element 'a' at offset 0 not ended"},
        ParseCase{"<a><b></a>", false, "End tag 'a' at offset 7 does not match start tag 'b' at offset 3"},
        ParseCase{"<a><b><c></a>", false, "End tag 'a' at offset 10 does not match start tag 'c' at offset 6"},
        ParseCase{"<a>1 < 2 ></a>", false, "Incorrect tag name character at offset 5"},
        ParseCase{"<a><!x></a>", false, "Incorrect ! tag at offset 3"},
        ParseCase{"<a><!-x></a>", false, "Incorrect comment tag at offset 3"},
        ParseCase{"<a><![x></a>", false, "Incorrect tag at offset 3"},
        ParseCase{"<a><b", false, "Element tag at offset 3 unterminated"},
        ParseCase{"<a></a", false, "Element end tag at offset 3 unterminated"},
        ParseCase{"<a><![CDATA[x", false, "CDATA Section at offset 3 unterminated"},
        ParseCase{"<a><?pi", false, "Processing instruction at offset 3 unterminated"},
        ParseCase{"<a><!-- x", false, "Comment at offset 3 unterminated"},
        ParseCase{"<!DOCTYPE a [", false, "Doctype at offset 0 unterminated"},
        ParseCase{"<a><!ELEMENT x", false, "tag at offset 3 unterminated"},
        ParseCase{"<a><", false, "tag at offset 3 unterminated"},
        ParseCase{"<a x=\"1>", false, "Element tag at offset 0 unterminated"}));

TEST(XmlCursor, MismatchedEndTagLeavesInnerElementNotEnded) {
  CXmlCursor x;
  EXPECT_FALSE(x.SetDocument(u"<a><b></a>"));
  const Rec& doc = x.Record(0);
  // Ill-formedness is recorded on the document record as well as in the message.
  EXPECT_TRUE(doc.has(Rec::kDocumentIllFormed));
  const Rec& a = x.Record(doc.firstChild);
  EXPECT_EQ(a.start, 0);
  // The end tag closes a, so a spans from 0 to the end of the 4-unit "</a>", 10 units in all.
  EXPECT_EQ(a.length, 10);
  EXPECT_EQ(a.endTagLength(), 4);
  const Rec& b = x.Record(a.firstChild);
  EXPECT_EQ(b.start, 3);
  // b keeps only its 3-unit start tag as its length, because nothing ended it.
  EXPECT_EQ(b.length, b.startTagLength());
  EXPECT_TRUE(b.has(Rec::kNotEnded));
  EXPECT_EQ(b.level(), 2);
}

TEST(XmlCursor, NotEndedElementHandsItsChildrenToItsParent) {
  CXmlCursor x;
  x.SetDocument(u"<r><a><b><c/></b><d/></r>");
  ASSERT_TRUE(x.FindElement(u"r"));
  ASSERT_TRUE(x.EnterElement());
  std::u16string order;
  // Without the hand-over, a would hold b and d, and this loop would see only "a". With it, b and
  // d stand beside a under r, all at level 2.
  while (x.FindElement()) {
    order += x.GetTagName();
    EXPECT_EQ(x.Record(x.CurrentElement()).level(), 2);
  }
  EXPECT_EQ(order, u"abd");
  // Reparsing the same text puts the cursor back before the root.
  x.SetDocument(x.GetDocument());
  x.FindElement(u"r");
  x.EnterElement();
  ASSERT_TRUE(x.FindElement(u"b"));
  ASSERT_TRUE(x.EnterElement());
  ASSERT_TRUE(x.FindElement(u"c"));
  // c keeps b as its parent, since b was properly ended, so it stays one level deeper.
  EXPECT_EQ(x.Record(x.CurrentElement()).level(), 3);
  // A child that is merely not ended does not flag its parent as ill-formed inside.
  EXPECT_TRUE(x.Record(x.Record(0).firstChild).has(Rec::kIllFormedInside) == false);
}

TEST(XmlCursor, IllFormedFlagsMarkTheEnclosingElement) {
  CXmlCursor x;
  x.SetDocument(u"<r><a></x></a><b/></r>");
  const Rec& r = x.Record(x.Record(0).firstChild);
  const Rec& a = x.Record(r.firstChild);
  // The stray "</x>" is charged to a, the innermost open element, and not to r.
  EXPECT_TRUE(a.has(Rec::kIllFormedInside));
  EXPECT_FALSE(r.has(Rec::kIllFormedInside));
  // A not-ended element passes its flag on to its parent.
  x.SetDocument(u"<r><a><!x></r>");
  const Rec& r2 = x.Record(x.Record(0).firstChild);
  EXPECT_TRUE(r2.has(Rec::kIllFormedInside));
  EXPECT_FALSE(x.Record(r2.firstChild).has(Rec::kIllFormedInside));
}

TEST(XmlCursor, TopLevelSiblingsAreAllReachable) {
  CXmlCursor x;
  // An ill-formed text may hold two top-level elements, and FindElement with an empty name matches
  // any element.
  EXPECT_FALSE(x.SetDocument(u"<a></a><b/>"));
  ASSERT_TRUE(x.FindElement(u""));
  EXPECT_EQ(x.GetTagName(), u"a");
  ASSERT_TRUE(x.FindElement(u""));
  EXPECT_EQ(x.GetTagName(), u"b");
  EXPECT_FALSE(x.FindElement(u""));
  EXPECT_EQ(x.GetTagName(), u"b");  // a failed move changes nothing
}

TEST(XmlCursor, SelfClosingRules) {
  struct Case {
    const char* doc;
    bool selfClosing;
  } cases[] = {{"<a/>", true}, {"<a b=\"1\"/>", true}, {"<a b='1' />", true}, {"<a b=c/>", false}};
  for (const auto& c : cases) {
    CXmlCursor x;
    x.SetDocument(W(c.doc));
    const Rec& a = x.Record(x.Record(0).firstChild);
    EXPECT_EQ(!a.has(Rec::kNotEnded), c.selfClosing) << c.doc;
  }
}

// Start and end tags near the edge between the common shape (name, quoted attributes, '>') and
// everything else: each document must get exactly these records, whichever way its tags are read.
TEST(XmlCursor, TagsOfEveryShapeGetTheirRecords) {
  // Expected values for one record: its offset and total length in UTF-16 units, both tag lengths,
  // its depth, and whether it is not ended.
  struct Expected {
    int start, length, startTag, endTag, level;
    bool notEnded;
  };
  // In the multi-record row, "<c/ >" has a space after the '/', so it is a start tag. c stays open
  // and r's end tag is reported against it, yet r still gets its 4-unit end tag.
  struct Case {
    const char* doc;
    const char* message;
    std::vector<Expected> records;  // in table order, record 0 left out
  } cases[] = {
      {"<a x='>'>t</a>", "", {{0, 14, 9, 4, 1, false}}},
      // A quote in the name opens a quoted run: the tag reaches the next quote's '>'.
      {"<a\"b>t</a\"b>", "Element 'a\"b' at offset 0 not ended", {{0, 12, 12, 0, 1, true}}},
      // The lookup name stops at '=': both end tags answer.
      {"<a=b>t</a=b>", "", {{0, 12, 5, 6, 1, false}}},
      {"<a=b>t</a>", "", {{0, 10, 5, 4, 1, false}}},
      {"<ab>t</a>", "No start tag for end tag 'a' at offset 5", {{0, 4, 4, 0, 1, true}}},
      {"<a>t</ab>", "No start tag for end tag 'ab' at offset 4", {{0, 3, 3, 0, 1, true}}},
      {"<a[1]>t</a[1]>", "", {{0, 14, 6, 7, 1, false}}},
      {"<a>t</a >", "", {{0, 9, 3, 5, 1, false}}},
      {"<a b=c/>t</a>", "", {{0, 13, 8, 4, 1, false}}},
      {"<a\n/>", "", {{0, 5, 5, 0, 1, false}}},
      {"<a><b x=\"1\"", "Element tag at offset 3 unterminated", {{0, 3, 3, 0, 1, true}}},
      {"<r><a/><b\t/><c/ ></r>",
       "End tag 'r' at offset 18 does not match start tag 'c' at offset 12",
       {{0, 21, 3, 4, 1, false}, {3, 4, 4, 0, 2, false}, {7, 5, 5, 0, 2, false}, {12, 5, 5, 0, 2, true}}},
      {"<章>t</章>", "", {{0, 8, 3, 4, 1, false}}},
  };
  // Worked example: in "<a x='>'>t</a>" the quoted '>' does not end the start tag, which is 9
  // units long; with "t" and the 4-unit end tag the element is 14 units. "<章>t</章>" counts the
  // single UTF-16 unit, giving 3 + 1 + 4 = 8.
  for (const Case& c : cases) {
    CXmlCursor x;
    x.SetDocument(W(c.doc));
    EXPECT_EQ(WideToUtf8(x.GetParseMessage()), c.message) << c.doc;
    // Exactly these records and no more: stray or unmatched end tags get no record of their own.
    ASSERT_EQ(x.RecordCount(), static_cast<int>(c.records.size()) + 1) << c.doc;
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      const Rec& r = x.Record(static_cast<int>(i) + 1);
      const Expected& e = c.records[i];
      EXPECT_EQ(r.start, e.start) << c.doc << " record " << i + 1;
      EXPECT_EQ(r.length, e.length) << c.doc << " record " << i + 1;
      EXPECT_EQ(r.startTagLength(), e.startTag) << c.doc << " record " << i + 1;
      EXPECT_EQ(r.endTagLength(), e.endTag) << c.doc << " record " << i + 1;
      EXPECT_EQ(r.level(), e.level) << c.doc << " record " << i + 1;
      EXPECT_EQ(r.has(Rec::kNotEnded), e.notEnded) << c.doc << " record " << i + 1;
    }
  }
}

TEST(XmlCursor, FindElementMatchesWholeNamesCaseSensitively) {
  CXmlCursor x;
  x.SetDocument(u"<P><Chunks/><Chu/><chunk/><Chunk n=\"1\"/><Chunk n=\"2\"/></P>");
  x.FindElement(u"P");
  x.EnterElement();
  // <Chunks> and <Chu> are passed over, because names must match whole.
  ASSERT_TRUE(x.FindElement(u"Chunk"));
  EXPECT_EQ(x.GetAttribute(u"n"), u"1");
  ASSERT_TRUE(x.FindElement(u"Chunk"));
  EXPECT_EQ(x.GetAttribute(u"n"), u"2");
  EXPECT_FALSE(x.FindElement(u"Chunk"));
  x.LeaveElement();
  // The search below therefore continues after the n="2" child.
  x.EnterElement();  // back to the child that was left
  EXPECT_EQ(x.GetAttribute(u"n"), u"2");
  EXPECT_FALSE(x.FindElement(u"chunk"));  // only after the current one

  // Letter case counts: from the first child on, "chunk" finds only <chunk>, and "CHUNK" nothing.
  for (const char16_t* name : {u"chunk", u"CHUNK"}) {
    CXmlCursor y;
    y.SetDocument(u"<P><Chunk n=\"1\"/><chunk n=\"2\"/><Chunk n=\"3\"/></P>");
    y.FindElement(u"P");
    y.EnterElement();
    // Only the lower-case spelling matches, and only its one element.
    const bool lower = std::u16string_view(name) == u"chunk";
    ASSERT_EQ(y.FindElement(name), lower) << WideToUtf8(name);
    if (lower) {
      EXPECT_EQ(y.GetAttribute(u"n"), u"2");
    }
    // Searching again runs past the last child without another match.
    EXPECT_FALSE(y.FindElement(name)) << WideToUtf8(name);
  }
}

TEST(XmlCursor, EnterAndLeave) {
  CXmlCursor x;
  x.SetDocument(u"<a><b><c/></b><d/></a>");
  EXPECT_FALSE(x.EnterElement());  // nothing current yet
  EXPECT_TRUE(x.FindElement(u"a"));
  EXPECT_FALSE(x.LeaveElement());  // top level
  EXPECT_TRUE(x.EnterElement());
  EXPECT_TRUE(x.FindElement(u"b"));
  EXPECT_TRUE(x.EnterElement());
  EXPECT_TRUE(x.FindElement(u"c"));
  // Leaving makes the parent current again, so later searches resume among b's siblings.
  EXPECT_TRUE(x.LeaveElement());
  EXPECT_EQ(x.GetTagName(), u"b");
  EXPECT_TRUE(x.FindElement(u"d"));  // among the siblings after b
  EXPECT_TRUE(x.LeaveElement());
  EXPECT_EQ(x.GetTagName(), u"a");
}

TEST(XmlCursor, Attributes) {
  CXmlCursor x;
  // The attribute forms here are a bare name, a quoted '>', spaces around '=', entity references,
  // an unquoted value and an empty quoted value.
  x.SetDocument(u"<X checked a='1>2' b = \"q&quot;&#20320;\" c=plain d=\"\"/>");
  x.FindElement();
  struct Case {
    const char16_t* name;
    const char16_t* value;
  } cases[] = {{u"checked", u"checked"}, {u"a", u"1>2"}, {u"b", u"q\"你"},
               {u"c", u"plain"},     {u"d", u""},       {u"missing", u""}};
  // A bare attribute reads as its own name. An empty value and a missing attribute both read as
  // the empty string, so GetAttribute cannot tell them apart.
  for (const auto& c : cases) EXPECT_EQ(x.GetAttribute(c.name), c.value) << WideToUtf8(c.name);
}

TEST(XmlCursor, SetAttributeEscapesAndReplaces) {
  CXmlCursor x;
  x.SetDocument(u"<R><X/><Y a='old' b=1>t</Y></R>");
  x.FindElement();
  x.EnterElement();
  ASSERT_TRUE(x.FindElement(u"X"));
  // A new attribute goes in before "/>", in double quotes. '"' and '<' are escaped in the text,
  // but GetAttribute reads them back as given.
  ASSERT_TRUE(x.SetAttribute(u"Type", u"a\"b<c"));
  EXPECT_EQ(x.GetAttribute(u"Type"), u"a\"b<c");
  ASSERT_TRUE(x.FindElement(u"Y"));
  // Replacing rewrites the whole attribute in double quotes, whether it was single-quoted or
  // unquoted. The integer overload writes -42 in decimal.
  ASSERT_TRUE(x.SetAttribute(u"a", u"new value"));
  ASSERT_TRUE(x.SetAttribute(u"b", -42));
  // An apostrophe is escaped too, as &apos;.
  ASSERT_TRUE(x.SetAttribute(u"c", u"'"));
  EXPECT_EQ(x.GetDocument(), u"<R><X Type=\"a&quot;b&lt;c\"/><Y a=\"new value\" b=\"-42\" c=\"&apos;\">t</Y></R>");
  // The element's text is untouched by its start tag growing.
  EXPECT_EQ(x.GetElementText(), u"t");
  ExpectTableMatchesReparse(x);
}

TEST(XmlCursor, Unescaping) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"&#20320;&#x4F60;", u"你你"},
      {u"&lt;&amp;&gt;&apos;&quot;", u"<&>'\""},
      {u"&unknown; &#0; &#x0; &#; &#12a;", u"&unknown; &#0; &#x0; &#; &#12a;"},
      {u"&#x1234567;|&#x12345678;", u"\u4567|&#x12345678;"},
      {u"&#65;&#X41;&", u"A&#X41;&"},
  };
  // Decimal references and hexadecimal ones with a lower-case x decode. References to 0, with no
  // digits, with trailing letters, with an upper-case X or with eight hex digits are copied
  // unchanged, as are unknown names and a lone '&'.
  for (const auto& c : cases) EXPECT_EQ(CXmlCursor::Unescape(c.in), c.out) << WideToUtf8(c.in);
}

TEST(XmlCursor, ElementText) {
  CXmlCursor x;
  // The child m mixes plain text, CDATA, a comment and a processing instruction.
  x.SetDocument(u"<a><t> x &amp; y\r\n</t><m>one <![CDATA[<two>]]>\r\n<!-- c --><?p?> three</m><e/><n><c/></n></a>");
  x.FindElement();
  x.EnterElement();
  x.FindElement(u"t");
  EXPECT_EQ(x.GetElementText(), u" x & y\r\n");
  x.FindElement(u"m");
  // The CDATA section contributes its contents as they stand, while the comment and the processing
  // instruction add nothing.
  EXPECT_EQ(x.GetElementText(), u"one <two> three");
  x.FindElement(u"e");
  EXPECT_EQ(x.GetElementText(), u"");
  x.FindElement(u"n");
  // An element with child elements yields no text of its own.
  EXPECT_EQ(x.GetElementText(), u"");
  const std::u16string before = x.GetDocument();
  // Setting text on such an element is refused, and the document is left exactly as it was.
  EXPECT_FALSE(x.SetElementText(u"no"));
  EXPECT_EQ(x.GetDocument(), before);
}

TEST(XmlCursor, SetElementTextOpensAndReplaces) {
  CXmlCursor x;
  x.SetDocument(u"<a><X/><Y k='1' /><Z>old</Z><W></a>");
  x.FindElement();
  x.EnterElement();
  x.FindElement(u"X");
  // A self-closing tag is opened into a start tag and an end tag. Text escapes '&' and '<' but,
  // unlike attribute values, leaves quotes alone.
  ASSERT_TRUE(x.SetElementText(u"a&b"));
  x.FindElement(u"Y");
  // "<Y k='1' />" loses its '/' but keeps the space and its single quotes.
  ASSERT_TRUE(x.SetElementText(u"\"q\" <"));
  x.FindElement(u"Z");
  ASSERT_TRUE(x.SetElementText(u""));
  x.FindElement(u"W");  // not ended
  // The not-ended W gets an end tag written right after the new text, and it loses its not-ended
  // flag.
  ASSERT_TRUE(x.SetElementText(u"w"));
  EXPECT_EQ(x.GetDocument(), u"<a><X>a&amp;b</X><Y k='1' >\"q\" &lt;</Y><Z></Z><W>w</W></a>");
  EXPECT_FALSE(x.Record(x.CurrentElement()).has(Rec::kNotEnded));
  ExpectTableMatchesReparse(x);
}

TEST(XmlCursor, AddElementWritesOneElementPerLine) {
  CXmlCursor x;
  // On an empty cursor, AddElement writes the root and makes it current. Each element it writes is
  // followed by CR LF.
  ASSERT_TRUE(x.AddElement(u"Page"));
  ASSERT_TRUE(x.EnterElement());
  // Adding a child to an element with no content opens that element, putting the child and the end
  // tag on lines of their own.
  ASSERT_TRUE(x.AddElement(u"Body"));
  EXPECT_EQ(x.GetDocument(), u"<Page>\r\n<Body/>\r\n</Page>\r\n");
  ExpectTableMatchesReparse(x);
  // The element just added is current, so the attribute lands on Body.
  x.SetAttribute(u"Type", u"C2");
  x.EnterElement();
  x.AddElement(u"Chunk");
  x.SetAttribute(u"Type", u"R1");
  // Adding again inserts after the current Chunk and makes the new Chunk current.
  x.AddElement(u"Chunk");
  x.SetElementText(u"b");
  x.LeaveElement();
  x.LeaveElement();
  // Two leaves bring the cursor back to Page, and the int overload writes 3 in quotes.
  x.SetAttribute(u"Count_Input", 3);
  EXPECT_EQ(x.GetDocument(),
            u"<Page Count_Input=\"3\">\r\n<Body Type=\"C2\">\r\n<Chunk Type=\"R1\"/>\r\n<Chunk>b</Chunk>\r\n</Body>\r\n"
            u"</Page>\r\n");
  ExpectTableMatchesReparse(x);
}

TEST(XmlCursor, AddElementInsertsBetweenSiblingsAndIntoEmptyParents) {
  CXmlCursor x;
  x.SetDocument(u"<r>\r\n<a/>\r\n<c/>\r\n<e></e>\r\n<s>\r\n</r>");
  x.FindElement(u"r");
  x.EnterElement();
  x.FindElement(u"a");
  ASSERT_TRUE(x.AddElement(u"b"));  // after a, before the line break's next tag
  x.FindElement(u"e");
  x.EnterElement();
  // <e></e> has no content, so the child goes between its tags, each part on a new line.
  ASSERT_TRUE(x.AddElement(u"f"));  // into <e></e>
  x.LeaveElement();
  x.FindElement(u"s");  // not ended: gets opened
  x.EnterElement();
  // The end tag "</s>" is written after the new child and before r's end tag.
  ASSERT_TRUE(x.AddElement(u"t"));
  EXPECT_EQ(x.GetDocument(),
            u"<r>\r\n<a/>\r\n<b/>\r\n<c/>\r\n<e>\r\n<f/>\r\n</e>\r\n<s>\r\n<t/>\r\n</s>\r\n</r>");
  ExpectTableMatchesReparse(x);
}

TEST(XmlCursor, EditsKeepEveryRecordInPlace) {
  CXmlCursor x;
  x.SetDocument(u"<a><b><c k='1'>x</c><d/></b><e><f/></e><g/></a>");
  x.FindElement();
  x.EnterElement();
  x.FindElement(u"b");
  // Each edit here shifts the offsets of every later record, and the added elements land in the
  // middle of the table. The reparse comparison checks that offsets, lengths, levels and links all
  // followed.
  x.SetAttribute(u"longer", u"value value");
  x.EnterElement();
  x.FindElement(u"c");
  x.SetElementText(u"much longer text");
  x.SetAttribute(u"k", u"");
  x.FindElement(u"d");
  x.AddElement(u"added");
  x.EnterElement();
  x.AddElement(u"inner");
  x.LeaveElement();
  x.LeaveElement();
  x.FindElement(u"e");
  x.EnterElement();
  x.FindElement(u"f");
  x.SetElementText(u"f text");
  ExpectTableMatchesReparse(x);
}

TEST(XmlCursor, TableCapacityRules) {
  CXmlCursor x;
  std::u16string doc = u"<r>";
  // The text is 3 + 6393 + 4 = 6400 units long, so the capacity is 6400 / 64 + 8 = 108.
  doc.append(6400 - 7, u' ');
  doc += u"</r>";
  x.SetDocument(doc);
  EXPECT_EQ(x.TableCapacity(), 6400u / 64 + 8);
  x.SetDocument(u"<r/>");
  EXPECT_EQ(x.TableCapacity(), 108u);  // never shrinks

  CXmlCursor y;  // capacity 8: records 1..7 fit, the 8th grows the table to 1.5 x in use
  y.AddElement(u"r");
  y.EnterElement();
  // Record 0 and r, then six children, fill all 8 slots. The seventh child needs a ninth slot, and
  // the table grows to 8 × 1.5 = 12.
  for (int i = 0; i < 6; ++i) y.AddElement(u"c");
  EXPECT_EQ(y.TableCapacity(), 8u);
  y.AddElement(u"c");
  EXPECT_EQ(y.TableCapacity(), 12u);
}

TEST(XmlCursor, LargeTablesSpanBlocks) {
  std::u16string doc = u"<r>";
  for (int i = 0; i < 70000; ++i) doc += u"<c/>";
  doc += u"</r>";
  CXmlCursor x;
  ASSERT_TRUE(x.SetDocument(doc));
  // Record 0, the root and 70000 children.
  EXPECT_EQ(x.RecordCount(), 70002);
  x.FindElement();
  x.EnterElement();
  int n = 0;
  while (x.FindElement(u"c")) ++n;
  EXPECT_EQ(n, 70000);
  // The last child is record 70001. It follows "<r>" (3 units) and 69999 children of 4 units each,
  // so it starts at 3 + 279996 = 279999.
  EXPECT_EQ(x.Record(70001).start, 3 + 69999 * 4);
}

TEST(XmlCursor, PathologicalNestingStaysLinear) {
  // Deeply unclosed elements and many stray end tags: every node moves at most once and end
  // tags are matched through an index, so this finishes at once instead of in minutes.
  std::u16string doc;
  for (int i = 0; i < 60000; ++i) doc += u"<a>";
  for (int i = 0; i < 60000; ++i) doc += u"</b>";
  doc += u"</a>";
  CXmlCursor x;
  EXPECT_FALSE(x.SetDocument(doc));
  // The first "</b>" follows 60000 copies of "<a>", 3 units each, so it starts at 180000, and
  // being first it is the one reported.
  EXPECT_EQ(WideToUtf8(x.GetParseMessage()), "No start tag for end tag 'b' at offset 180000");
  // The innermost <a> is closed by the last end tag; all others are not ended, and their
  // contents move up until every element stands at the top level.
  int top = 0;
  for (int c = x.Record(0).firstChild; c != 0; c = x.Record(c).nextSibling) {
    ++top;
    EXPECT_EQ(x.Record(c).level(), 1);
  }
  EXPECT_EQ(top, 60000);
  // Records are numbered in document order, so the innermost <a> is record 60000.
  EXPECT_TRUE(x.Record(59999).has(Rec::kNotEnded));
  EXPECT_FALSE(x.Record(60000).has(Rec::kNotEnded));
}

TEST(XmlCursor, CopiesAreIndependent) {
  CXmlCursor a;
  a.SetDocument(u"<r><c/></r>");
  a.FindElement();
  // A copy takes the document, the table and the current position, and later edits to one do not
  // reach the other.
  CXmlCursor b = a;
  b.EnterElement();
  b.FindElement(u"c");
  b.SetAttribute(u"x", u"1");
  EXPECT_EQ(a.GetDocument(), u"<r><c/></r>");
  EXPECT_EQ(a.GetTagName(), u"r");
  EXPECT_EQ(b.GetDocument(), u"<r><c x=\"1\"/></r>");
  // Assignment brings over b's edited text together with its current element c.
  a = b;
  EXPECT_EQ(a.GetTagName(), u"c");
  EXPECT_EQ(a.GetAttribute(u"x"), u"1");
}

TEST(XmlCursor, EditsThatWouldChangeTheMarkupAreRefused) {
  CXmlCursor x;
  // "<a g/>" is a start tag followed by "</a>", not a self-closing tag.
  x.SetDocument(u"<r><a g/></a><b x=a'>'c></b></r>");
  x.FindElement();
  x.EnterElement();
  x.FindElement(u"a");  // not self-closing: a value before its '/' would close it
  EXPECT_FALSE(x.SetAttribute(u"n", u"1"));
  EXPECT_FALSE(x.SetAttribute(u"g", u"1"));
  ASSERT_TRUE(x.FindElement(u"b"));  // the value a' ends at the quoted '>': replacing it would end the tag early
  EXPECT_EQ(x.GetAttribute(u"x"), u"a'");
  EXPECT_FALSE(x.SetAttribute(u"x", u"v"));
  EXPECT_EQ(x.GetDocument(), u"<r><a g/></a><b x=a'>'c></b></r>");
  // Element names are refused when empty, when they hold a space, '/', '=', '"' or '<', or when
  // they start with a digit.
  for (const char16_t* bad : {u"", u"a b", u"a/", u"a=b", u"a\"b", u"<a", u"1a"}) {
    EXPECT_FALSE(x.AddElement(bad)) << WideToUtf8(bad);
  }
  // Attribute names follow the same rules.
  EXPECT_FALSE(x.SetAttribute(u"a b", u"1"));
  EXPECT_TRUE(x.SetAttribute(u"ok", u"1"));
  // An underscore, a colon and digits after the first character are accepted.
  EXPECT_TRUE(x.AddElement(u"_ok:1"));
  ExpectTableMatchesReparse(x);
}

TEST(XmlCursor, EscapeTable) {
  EXPECT_EQ(CXmlCursor::Escape(u"<a&b>'\"", false), u"&lt;a&amp;b&gt;'\"");
  // With the flag set, apostrophes and double quotes are escaped as well, which is the form
  // SetAttribute's output shows.
  EXPECT_EQ(CXmlCursor::Escape(u"<a&b>'\"", true), u"&lt;a&amp;b&gt;&apos;&quot;");
}

}  // namespace
}  // namespace zerrin
