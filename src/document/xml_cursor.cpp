/*
 * Implements the record table and edits of CXmlCursor. Records live in blocks of kBlockRecords,
 * and record 0 stands for the document. SetDocument copies the text, reserves room, resets the
 * table, parses, then resets the position. Navigation moves current_ among the children of
 * parent_, remembering child_ for re-entry. Each edit builds its replacement and checks limits
 * before touching anything, then calls ReplaceText. Afterwards, ShiftAfter (with ShiftSubtree)
 * moves every later record by the length change and GrowAncestors lengthens each enclosing record,
 * so record offsets keep matching text_.
 */
#include "document/xml_cursor.h"

#include "document/xml_scan.h"
#include "platform/wide_string.h"

namespace zerrin {

using Rec = XmlElementRecord;

namespace {

// Names written into the text by AddElement and SetAttribute must read back as one name: no
// markup, quote, whitespace or '=' inside, and an element name must start a start tag.
bool IsWritableName(std::u16string_view name, bool element) {
  if (name.empty()) return false;
  for (const char16_t c : name) {
    // Each refused character would end the name early or begin markup, a quote, an assignment or a
    // reference when read back.
    if (xml::IsSpace(c) || c == u'<' || c == u'>' || c == u'/' || c == u'=' || c == u'"' || c == u'\'' ||
        c == u'&' || c == u'?' || c == u'!' || c == u'\\' || c == 0) {
      return false;
    }
  }
  if (!element) return true;
  const char16_t first = name[0];
  // An element name must start with an ASCII letter, '_', ':' or any unit above 'z'. "1a" is
  // refused for an element but accepted as an attribute name.
  return (first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z') || first == u'_' || first == u':' ||
         first > u'z';
}

}  // namespace

// ClearRecords creates record 0, so a new cursor has RecordCount() 1.
CXmlCursor::CXmlCursor() : message_(u"Empty document") {
  Reserve(8);
  ClearRecords();
}

// ---- table -----------------------------------------------------------------------------------

void CXmlCursor::Reserve(std::size_t records) {
  // capacity_ only grows. It is the table's bookkeeping capacity, while ReserveRoom does the
  // allocating.
  if (records <= capacity_) return;
  capacity_ = records;
  ReserveRoom(records);
}

// Blocks of 65,536 records; only the last block is ever partial, so growing copies at most one
// block and a large document never needs one huge allocation.
void CXmlCursor::ReserveRoom(std::size_t records) {
  std::size_t remaining = records;
  // Blocks fill in order. For example, 70,000 records reserve 65,536 in block 0 and 4,464 in block
  // 1.
  for (std::size_t b = 0; remaining > 0; ++b) {
    const std::size_t want = std::min<std::size_t>(remaining, kBlockRecords);
    if (b == blocks_.size()) blocks_.emplace_back();
    if (blocks_[b].capacity() < want) blocks_[b].reserve(want);
    remaining -= want;
  }
}

// Record `index` is the next one and its block has no room left (or does not exist yet).
void CXmlCursor::MakeRoomFor(std::size_t index) {
  const std::size_t b = index / kBlockRecords;
  if (b == blocks_.size()) blocks_.emplace_back();
  std::vector<Rec>& block = blocks_[b];
  // A block grows by half its size, at least to 8 and at most to kBlockRecords, e.g. 100 records
  // to room for 150; only this block's records are copied.
  block.reserve(std::min<std::size_t>(kBlockRecords, std::max<std::size_t>(block.size() * 3 / 2, 8)));
}

void CXmlCursor::ClearRecords() {
  // Blocks keep their reserved room, so a new parse reuses it.
  for (std::vector<Rec>& block : blocks_) block.clear();
  nextFree_ = 0;
  // After this, nextFree_ is 1.
  NewRecord();  // record 0, the document
}

void CXmlCursor::ClearPosition() { parent_ = current_ = child_ = 0; }

void CXmlCursor::LinkAfter(int after, int node) {
  Rec& a = record(after);
  Rec& n = record(node);
  n.parent = a.parent;
  n.prevSibling = after;
  n.nextSibling = a.nextSibling;
  if (a.nextSibling != 0) {
    record(a.nextSibling).prevSibling = node;
  } else {
    // The first sibling's prevSibling names the last sibling, so appending after the last moves it
    // to the new node.
    record(record(a.parent).firstChild).prevSibling = node;  // the new last sibling
  }
  a.nextSibling = node;
}

// ---- parsing entry --------------------------------------------------------------------------

bool CXmlCursor::SetDocument(const char16_t* text) {
  // A null pointer becomes an empty text, which fails with "Empty document".
  return SetDocument(text ? std::u16string_view(text) : std::u16string_view());
}

bool CXmlCursor::SetDocument(std::u16string_view text) {
  text_.assign(text);
  message_.clear();
  // Old indices would name records about to be discarded.
  ClearPosition();
  // For example, 23,500 units set capacity_ to 375 but allocate room for 1,029 records.
  Reserve(text_.size() / 64 + 8);
  // The room reserved for the parse: the densest chapter the importer writes (one-character
  // lines) has one element per 23.5 code units, so a chapter's table is never copied while it
  // is built. Room that stays unused is never touched.
  ReserveRoom(text_.size() / 23 + 8);
  ClearRecords();
  if (text_.empty()) {
    message_ = u"Empty document";
    return false;
  }
  Parse();
  ClearPosition();
  const Rec& doc = record(0);
  // Success needs no ill-formed flag on record 0 and exactly one top-level element.
  return !doc.has(Rec::kDocumentIllFormed) && doc.firstChild != 0 && record(doc.firstChild).nextSibling == 0;
}

// ---- navigation -----------------------------------------------------------------------------

bool CXmlCursor::FindNamedElement(std::u16string_view name) {
  // The search starts after the current element, or at the parent's first child when there is
  // none. On failure the position is unchanged.
  int c = current_ != 0 ? record(current_).nextSibling : record(parent_).firstChild;
  for (; c != 0; c = record(c).nextSibling) {
    const Rec& r = record(c);
    const auto s = static_cast<std::size_t>(r.start);
    const std::size_t tagEnd = s + static_cast<std::size_t>(r.startTagLength());
    // The name runs from after '<' to LookupNameEnd, bounded by the start tag.
    if (xml::NameMatches(name, std::u16string_view(text_).substr(s + 1, xml::LookupNameEnd(text_, s + 1, tagEnd) - s - 1))) {
      current_ = c;
      child_ = 0;
      return true;
    }
  }
  return false;
}

std::u16string CXmlCursor::GetTagName() const {
  if (current_ == 0) return {};
  const Rec& r = record(current_);
  const auto s = static_cast<std::size_t>(r.start);
  const std::size_t end = xml::LookupNameEnd(text_, s + 1, s + static_cast<std::size_t>(r.startTagLength()));
  return text_.substr(s + 1, end - s - 1);
}

// ---- edits: bookkeeping ---------------------------------------------------------------------

void CXmlCursor::ReplaceText(std::size_t pos, std::size_t count, std::u16string_view with) {
  const std::size_t newLength = text_.size() - count + with.size();
  // Growth past capacity reserves half again plus 128, so repeated small edits seldom reallocate:
  // needing 1,000 reserves 1,628.
  if (newLength > text_.capacity()) text_.reserve(newLength + newLength / 2 + 128);
  text_.replace(pos, count, with);
}

void CXmlCursor::ShiftSubtree(int node, std::int32_t delta) {
  // Iterative pre-order walk: documents may nest deeply.
  int n = node;
  // The walk climbs through parents until it finds a next sibling, and stops on returning to
  // `node`, so siblings of `node` are never visited.
  while (n != 0) {
    record(n).start += delta;
    if (record(n).firstChild != 0) {
      n = record(n).firstChild;
      continue;
    }
    while (n != node && record(n).nextSibling == 0) n = record(n).parent;
    if (n == node) break;
    n = record(n).nextSibling;
  }
}

// Every record that starts after `node` in the text, outside its subtree: the later siblings of
// `node` and of each of its ancestors, with their subtrees.
void CXmlCursor::ShiftAfter(int node, std::int32_t delta) {
  // The loop ends before record 0, whose start is never shifted.
  for (int a = node; a != 0; a = record(a).parent) {
    for (int s = record(a).nextSibling; s != 0; s = record(s).nextSibling) ShiftSubtree(s, delta);
  }
}

void CXmlCursor::GrowAncestors(int node, std::int32_t delta) {
  // Record 0 is included last: the loop breaks only after lengthening it.
  for (int a = record(node).parent;; a = record(a).parent) {
    record(a).length += delta;
    if (a == 0) break;
  }
}

// ---- attributes -----------------------------------------------------------------------------

std::u16string CXmlCursor::GetAttribute(std::u16string_view name) const {
  if (current_ == 0) return {};
  const Rec& r = record(current_);
  const auto s = static_cast<std::size_t>(r.start);
  std::u16string result;
  xml::ForEachAttribute(text_, s, s + static_cast<std::size_t>(r.startTagLength()), [&](const xml::Attribute& a) {
    const std::u16string_view attrName = std::u16string_view(text_).substr(a.nameBegin, a.nameEnd - a.nameBegin);
    // Returning true stops the walk at the first matching attribute.
    if (!xml::NameMatches(name, attrName)) return false;
    result = a.hasValue ? Unescape(std::u16string_view(text_).substr(a.valueBegin, a.valueEnd - a.valueBegin))
                        : std::u16string(attrName);
    return true;
  });
  return result;
}

bool CXmlCursor::SetAttribute(std::u16string_view name, int value) {
  return SetAttribute(name, Format(u"%d", value));
}

bool CXmlCursor::SetAttribute(std::u16string_view name, std::u16string_view value) {
  if (current_ == 0) return false;
  const int e = current_;
  const Rec& r = record(e);
  const auto s = static_cast<std::size_t>(r.start);
  // Escaping quotes keeps the value from closing its double quotes.
  const std::u16string quoted = u"\"" + Escape(value, true) + u"\"";
  bool found = false;
  std::size_t from = 0, to = 0;
  std::u16string with;
  const std::size_t lastEnd =
      xml::ForEachAttribute(text_, s, s + static_cast<std::size_t>(r.startTagLength()), [&](const xml::Attribute& a) {
        if (!xml::NameMatches(name, std::u16string_view(text_).substr(a.nameBegin, a.nameEnd - a.nameBegin))) return false;
        found = true;
        if (a.hasValue) {
          // The old value goes together with its quotes, if it had any.
          from = a.quote != 0 ? a.valueBegin - 1 : a.valueBegin;
          to = a.tokenEnd;
          with = quoted;
        } else {
          // A valueless attribute keeps its name, and the value goes right after it.
          from = to = a.nameEnd;
          with = u"=" + quoted;
        }
        return true;
      });
  if (!found) {
    // A new name is checked for writability; an existing one is already in the text.
    if (!IsWritableName(name, false)) return false;
    // The new attribute is appended after the last attribute, at the offset ForEachAttribute
    // returned.
    from = to = lastEnd;
    with = u" " + std::u16string(name) + u"=" + quoted;
  }
  // For example, replacing "x" (3 units with quotes) by "yy" (4) gives delta +1.
  const auto delta = static_cast<std::int64_t>(with.size()) - static_cast<std::int64_t>(to - from);
  const std::int64_t newTag = r.startTagLength() + delta;
  // The start tag must fit its 22-bit field, and the text must stay within 2^31 - 1 units.
  if (newTag > static_cast<std::int64_t>(Rec::kMaxStartTag) ||
      static_cast<std::int64_t>(text_.size()) + delta > INT32_MAX) {
    return false;
  }
  // The edited tag must still be one start tag ending at its own '>', self-closing exactly when
  // it was: in <a g/> (not self-closing) a value written before the '/' would close it.
  {
    // The check runs on a copy of the tag, so a refused edit leaves text_ untouched.
    std::u16string tag = text_.substr(s, r.startTagLength());
    tag.replace(from - s, to - from, with);
    const xml::Node node = xml::ScanNode(tag, 0, tag.size());
    const bool wasSelfClosing = r.endTagLength() == 0 && !r.has(Rec::kNotEnded);
    if (node.kind != xml::NodeKind::StartTag || node.end != tag.size() || node.selfClosing != wasSelfClosing) {
      return false;
    }
  }
  ReplaceText(from, to - from, with);
  const auto d = static_cast<std::int32_t>(delta);
  Rec& w = record(e);
  w.length += d;
  w.setStartTagLength(static_cast<std::int32_t>(newTag));
  // The edit lies after '<', so the element's own start stays. Its children lie after the edit and
  // are outside ShiftAfter's reach, so they shift here.
  for (int c = w.firstChild; c != 0; c = record(c).nextSibling) ShiftSubtree(c, d);
  ShiftAfter(e, d);
  GrowAncestors(e, d);
  return true;
}

// ---- element text ---------------------------------------------------------------------------

std::u16string CXmlCursor::GetElementText() const {
  if (current_ == 0) return {};
  const Rec& r = record(current_);
  // An element with children or without an end tag (self-closing or not ended) yields empty text.
  if (r.firstChild != 0 || r.endTagLength() == 0) return {};
  const std::size_t begin = static_cast<std::size_t>(r.start) + static_cast<std::size_t>(r.startTagLength());
  const std::size_t end = static_cast<std::size_t>(r.start) + static_cast<std::size_t>(r.length - r.endTagLength());
  const std::u16string_view content = std::u16string_view(text_).substr(begin, end - begin);
  // With no '<' the content is text only and needs no scan.
  if (content.find(u'<') == std::u16string_view::npos) return Unescape(content);
  std::u16string out;
  for (std::size_t p = begin; p < end;) {
    // Text nodes are unescaped, CDATA contributes its inner text raw, and any other node kind is
    // dropped.
    const xml::Node node = xml::ScanNode(text_, p, end);
    if (node.kind == xml::NodeKind::Text) {
      out += Unescape(std::u16string_view(text_).substr(node.begin, node.end - node.begin));
    } else if (node.kind == xml::NodeKind::Cdata) {
      out.append(text_, node.innerBegin, node.innerEnd - node.innerBegin);
    }
    p = node.end;
  }
  return out;
}

std::optional<std::u16string_view> CXmlCursor::PlainElementText() const {
  if (current_ == 0) return std::u16string_view();
  const Rec& r = record(current_);
  if (r.firstChild != 0 || r.endTagLength() == 0) return std::u16string_view();
  const std::size_t begin = static_cast<std::size_t>(r.start) + static_cast<std::size_t>(r.startTagLength());
  const std::size_t end = static_cast<std::size_t>(r.start) + static_cast<std::size_t>(r.length - r.endTagLength());
  const std::u16string_view content = std::u16string_view(text_).substr(begin, end - begin);
  // '<' needs scanning and '&' decoding, so either one rules out a view into the text.
  if (FindFirstOf(content, u"<&") != std::u16string_view::npos) return std::nullopt;
  return content;
}

bool CXmlCursor::SetElementText(std::u16string_view text) {
  if (current_ == 0) return false;
  const int e = current_;
  const Rec& r = record(e);
  if (r.firstChild != 0) return false;
  const auto s = static_cast<std::size_t>(r.start);
  const std::size_t tagEnd = s + static_cast<std::size_t>(r.startTagLength());
  const std::u16string_view tagName =
      std::u16string_view(text_).substr(s + 1, xml::TagNameEnd(text_, s + 1, tagEnd) - s - 1);
  const std::u16string escaped = Escape(text, false);

  std::size_t from, to;
  std::u16string with;
  std::int32_t startTag = r.startTagLength();
  std::int32_t endTag = r.endTagLength();
  // With an end tag, everything between the tags is replaced, markup without records included.
  // kIllFormedInside is therefore cleared below.
  if (endTag != 0) {
    from = tagEnd;
    to = s + static_cast<std::size_t>(r.length - endTag);
    with = escaped;
  } else {
    // The end tag "</" + name + ">" must fit the 10-bit field.
    if (tagName.size() + 3 > Rec::kMaxEndTag) return false;
    endTag = static_cast<std::int32_t>(tagName.size() + 3);
    const std::u16string endText = u"</" + std::u16string(tagName) + u">";
    if (!r.has(Rec::kNotEnded)) {
      // Self-closing: <X .../> loses its '/' and gains content and an end tag.
      from = tagEnd - 2;
      to = tagEnd;
      with = u">" + escaped + endText;
      startTag -= 1;
    } else {
      // A not-ended element keeps its start tag; content and end tag are inserted right after it.
      from = to = tagEnd;
      with = escaped + endText;
    }
  }
  const auto delta = static_cast<std::int64_t>(with.size()) - static_cast<std::int64_t>(to - from);
  if (static_cast<std::int64_t>(text_.size()) + delta > INT32_MAX) return false;
  ReplaceText(from, to - from, with);
  const auto d = static_cast<std::int32_t>(delta);
  Rec& w = record(e);
  w.length += d;
  w.setStartTagLength(startTag);
  w.setEndTagLength(endTag);
  w.clearFlag(Rec::kNotEnded);
  w.clearFlag(Rec::kIllFormedInside);
  // The element has no children, so only later records shift.
  ShiftAfter(e, d);
  GrowAncestors(e, d);
  return true;
}

// ---- adding elements ------------------------------------------------------------------------

bool CXmlCursor::AddElement(std::u16string_view name) {
  // The name must also fit a future end tag, as SetElementText would need one.
  if (!IsWritableName(name, true) || name.size() + 3 > Rec::kMaxEndTag) return false;
  const int p = parent_;
  // Levels are 16-bit, so a child of an element at level 65,535 is refused.
  if (p != 0 && record(p).level() + 1 > static_cast<int>(Rec::kMaxLevel)) return false;
  const std::u16string element = u"<" + std::u16string(name) + u"/>";
  std::size_t from = 0, to = 0;
  std::u16string with;
  std::size_t newStart = 0;
  bool openParent = false;
  std::int32_t parentEndTag = 0;

  const Rec& pr = record(p);
  const bool parentSelfClosing = p != 0 && pr.endTagLength() == 0 && !pr.has(Rec::kNotEnded);
  const bool parentNotEnded = p != 0 && pr.has(Rec::kNotEnded);
  // The parent is opened only when the new element goes first into a parent that has no content: a
  // self-closing or not-ended one.
  if (current_ == 0 && (parentSelfClosing || parentNotEnded)) {
    // The parent is opened: <P> CR LF <name/> CR LF </P>.
    const auto s = static_cast<std::size_t>(pr.start);
    const std::size_t tagEnd = s + static_cast<std::size_t>(pr.startTagLength());
    const std::u16string_view parentName =
        std::u16string_view(text_).substr(s + 1, xml::TagNameEnd(text_, s + 1, tagEnd) - s - 1);
    if (parentName.size() + 3 > Rec::kMaxEndTag) return false;
    parentEndTag = static_cast<std::int32_t>(parentName.size() + 3);
    const std::u16string tail = u"\r\n" + element + u"\r\n</" + std::u16string(parentName) + u">";
    if (parentSelfClosing) {
      from = tagEnd - 2;
      to = tagEnd;
      with = u">" + tail;
      // New '>' then CR LF come first. For <p/> at offset 10, from is 12 and the new element
      // starts at 15.
      newStart = from + 3;
    } else {
      from = to = tagEnd;
      with = tail;
      // Only CR LF precede the element when nothing is removed.
      newStart = from + 2;
    }
    openParent = true;
  } else {
    std::size_t pos;
    if (current_ != 0) {
      // After the current element's end, its end tag included.
      pos = static_cast<std::size_t>(record(current_).start) + static_cast<std::size_t>(record(current_).length);
    } else if (p != 0) {
      // Just before the parent's end tag.
      pos = static_cast<std::size_t>(pr.start) + static_cast<std::size_t>(pr.length - pr.endTagLength());
    } else {
      // At the top level the element goes at the end of the text.
      pos = text_.size();
    }
    // Whitespace up to the next tag is stepped over, so the new element goes directly before
    // that tag instead of into the middle of a line break.
    std::size_t q = pos;
    while (q < text_.size() && xml::IsSpace(text_[q])) ++q;
    // Whitespace is skipped only when a tag or the end of the text follows; otherwise the text
    // around pos stays untouched.
    if (q == text_.size() || text_[q] == u'<') pos = q;
    // A parent with no content at all also gets CR LF before the element, so it starts on its own
    // line.
    const bool emptyParent = current_ == 0 && p != 0 && pr.length == pr.startTagLength() + pr.endTagLength();
    with = (emptyParent ? u"\r\n" : u"") + element + u"\r\n";
    from = to = pos;
    newStart = pos + (emptyParent ? 2 : 0);
  }
  const auto delta = static_cast<std::int64_t>(with.size()) - static_cast<std::int64_t>(to - from);
  if (static_cast<std::int64_t>(text_.size()) + delta > INT32_MAX) return false;

  ReplaceText(from, to - from, with);
  const int n = NewRecord();
  const auto d = static_cast<std::int32_t>(delta);
  {
    Rec& r = record(n);
    r.start = static_cast<std::int32_t>(newStart);
    r.length = static_cast<std::int32_t>(element.size());
    r.setStartTagLength(static_cast<std::int32_t>(element.size()));
    // Record 0 has level 0, so top-level elements get level 1.
    r.setLevel(record(p).level() + 1);
  }
  if (current_ != 0) {
    LinkAfter(current_, n);
  } else {
    LinkLast(p, n);
  }
  // Records at or after the insertion point are the new node's later siblings and those of its
  // ancestors, and they move by the whole delta.
  ShiftAfter(n, d);
  GrowAncestors(n, d);
  if (openParent) {
    Rec& parent = record(p);
    // The parent's end tag was counted in its length by GrowAncestors; here the tag lengths
    // follow. A self-closing start tag lost its '/'.
    if (parentSelfClosing) parent.setStartTagLength(parent.startTagLength() - 1);
    parent.setEndTagLength(parentEndTag);
    parent.clearFlag(Rec::kNotEnded);
  }
  // The new element has no children, so there is no remembered child.
  current_ = n;
  child_ = 0;
  return true;
}

}  // namespace zerrin
