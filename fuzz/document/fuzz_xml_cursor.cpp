// SetDocument on any text, then a full walk reading every attribute and element text, then
// GetDocument. For well-formed documents, edits must leave the table as a fresh parse of the
// edited text would build it.

#include <cstdint>
#include <vector>

#include "document/xml_cursor.h"
#include "fuzz_util.h"

namespace {

using zerrin::CXmlCursor;
using zerrin::XmlElementRecord;

// Visits every element below the current parent, depth first, without recursion.
template <class Visit>
void Walk(CXmlCursor& x, Visit visit) {
  int depth = 0;
  while (true) {
    if (x.FindElement()) {
      visit(x);
      x.EnterElement();
      ++depth;
      continue;
    }
    if (depth == 0) break;
    x.LeaveElement();
    --depth;
  }
}

bool SameTables(const CXmlCursor& a, const CXmlCursor& b) {
  std::vector<std::pair<int, int>> stack{{0, 0}};
  while (!stack.empty()) {
    const auto [i, j] = stack.back();
    stack.pop_back();
    const XmlElementRecord& ra = a.Record(i);
    const XmlElementRecord& rb = b.Record(j);
    if (ra.start != rb.start || ra.length != rb.length || ra.startTagLength() != rb.startTagLength() ||
        ra.endTagLength() != rb.endTagLength() || ra.level() != rb.level()) {
      return false;
    }
    int ca = ra.firstChild, cb = rb.firstChild;
    while (ca != 0 && cb != 0) {
      stack.emplace_back(ca, cb);
      ca = a.Record(ca).nextSibling;
      cb = b.Record(cb).nextSibling;
    }
    if ((ca == 0) != (cb == 0)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = zerrin::fuzz::Utf16(data, size);
  CXmlCursor x;
  const bool wellFormed = x.SetDocument(text);
  std::size_t sink = x.GetParseMessage().size();
  int elements = 0;
  Walk(x, [&](CXmlCursor& c) {
    ++elements;
    sink += c.GetTagName().size() + c.GetAttribute(u"Type").size() + c.GetAttribute(u"a").size();
    sink += c.GetElementText().size();
  });
  if (x.GetDocument() != text) zerrin::fuzz::Fail("GetDocument differs from the parsed text");
  if (elements >= x.RecordCount()) zerrin::fuzz::Fail("more elements walked than recorded");

  if (wellFormed) {
    // Edit: an attribute on every element, text into leaves, a new element after each.
    CXmlCursor e = x;
    e.FindElement();
    e.EnterElement();
    int n = 0;
    while (e.FindElement() && n < 64) {
      ++n;
      e.SetAttribute(u"Type", u"R\"<1>");
      if (e.Record(e.CurrentElement()).firstChild == 0) e.SetElementText(u"t&[T1]");
      e.AddElement(u"Chunk");
    }
    e.LeaveElement();
    e.SetAttribute(u"Count_Input", n);
    CXmlCursor fresh;
    fresh.SetDocument(e.GetDocument());
    if (!SameTables(e, fresh)) zerrin::fuzz::Fail("edited table differs from a reparse");
  }
  return sink == 0xFFFFFFFF ? 1 : 0;
}
