// The forgiving parser of CXmlCursor: builds the element table in one pass over the text.

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "document/xml_cursor.h"
#include "document/xml_scan.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

using Rec = XmlElementRecord;

// Whether the `n` code units at `a` and at `b` are the same; names are short, so four units are
// compared at a time without a call.
bool SameUnits(const char16_t* a, const char16_t* b, std::size_t n) {
  for (; n >= 4; n -= 4, a += 4, b += 4) {
    std::uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    if (x != y) return false;
  }
  for (; n > 0; --n)
    if (*a++ != *b++) return false;
  return true;
}

// The open elements, innermost last. Matching an end tag looks at the innermost element first;
// only when that fails (ill-formed input) does the stack get an index by name, so a document
// with many stray end tags stays linear instead of scanning the whole stack for each.
class OpenElements {
 public:
  explicit OpenElements(std::u16string_view text) : text_(text) { entries_.reserve(16); }

  bool empty() const { return entries_.empty(); }
  int top() const { return entries_.back().element; }
  std::size_t size() const { return entries_.size(); }
  int at(std::size_t k) const { return entries_[k].element; }

  // `name` is the element's lookup name, [nameBegin, nameEnd) of the text.
  void Push(int element, std::size_t nameBegin, std::size_t nameEnd) {
    entries_.push_back(
        {element, static_cast<std::uint32_t>(nameBegin), static_cast<std::uint32_t>(nameEnd - nameBegin)});
    if (indexed_) byName_[NameAt(entries_.size() - 1)].push_back(entries_.size() - 1);
  }

  // Keeps the first `depth` elements.
  void PopTo(std::size_t depth) {
    while (entries_.size() > depth) {
      if (indexed_) byName_[NameAt(entries_.size() - 1)].pop_back();
      entries_.pop_back();
    }
  }

  // Whether an end tag named `endName` closes the innermost open element (which must exist).
  bool InnermostAnswers(std::u16string_view endName) const {
    return xml::NameMatches(endName, NameAt(entries_.size() - 1));
  }

  // One past the '>' of the end tag at `at` when it is "</" + the innermost element's lookup
  // name + ">" (which answers that element by every rule), else 0.
  std::size_t PlainEndOfInnermost(std::size_t at) const {
    if (entries_.empty()) return 0;
    const Entry& top = entries_.back();
    const std::size_t gt = at + 2 + top.nameLength;
    if (gt >= text_.size() || text_[gt] != u'>') return 0;
    return SameUnits(text_.data() + at + 2, text_.data() + top.nameBegin, top.nameLength) ? gt + 1 : 0;
  }

  // Stack position of the innermost open element that an end tag named `endName` closes, or -1.
  long Find(std::u16string_view endName) {
    if (entries_.empty()) return -1;
    if (InnermostAnswers(endName)) return static_cast<long>(entries_.size()) - 1;
    if (!indexed_) {
      for (std::size_t i = 0; i < entries_.size(); ++i) byName_[NameAt(i)].push_back(i);
      indexed_ = true;
    }
    // The element names that can answer this end tag: the whole name, and each prefix that the
    // end tag's name continues with '=', '[' or ']' (it holds no space or '/').
    long best = -1;
    for (std::size_t len = 1; len <= endName.size(); ++len) {
      if (len < endName.size() && endName[len] != u'=' && endName[len] != u'[' && endName[len] != u']') continue;
      const auto it = byName_.find(endName.substr(0, len));
      if (it != byName_.end() && !it->second.empty()) best = std::max(best, static_cast<long>(it->second.back()));
    }
    return best;
  }

 private:
  struct Entry {
    int element;
    std::uint32_t nameBegin, nameLength;  // the lookup name
  };
  std::u16string_view NameAt(std::size_t i) const {
    return text_.substr(entries_[i].nameBegin, entries_[i].nameLength);
  }

  std::u16string_view text_;
  std::vector<Entry> entries_;
  bool indexed_ = false;
  std::unordered_map<std::u16string_view, std::vector<std::size_t>> byName_;
};

}  // namespace

// One parse: the loop over the text and the bookkeeping of the open elements.
class CXmlCursor::Parser {
 public:
  explicit Parser(CXmlCursor& x) : x_(x), text_(x.text_), limit_(text_.size()), open_(text_) {}

  void Run() {
    // Nearly every tag of a chapter is a plain start tag or the plain end tag of the innermost
    // element: both are read here directly. Every other node, and every problem, goes to
    // OtherNode.
    std::size_t pos = 0;
    while (pos < limit_) {
      if (text_[pos] != u'<') {
        pos = xml::FindUnitNear(text_, pos, limit_, u'<');
        continue;
      }
      if (pos + 1 < limit_ && text_[pos + 1] == u'/') {
        const std::size_t end = open_.PlainEndOfInnermost(pos);
        if (end != 0 && end - pos <= static_cast<std::size_t>(Rec::kMaxEndTag)) {
          EndInnermost(pos, end);
          pos = end;
          continue;
        }
      }
      xml::PlainStartTag tag;
      if (!xml::ScanPlainStartTag(text_, pos, limit_, tag) && !OtherNode(pos, tag)) continue;
      if (!StartElement(pos, tag)) {
        // Beyond what the table can hold: treated as bad markup.
        IllFormed(Format(u"Incorrect tag at offset %d", static_cast<std::int64_t>(pos)));
      }
      pos = tag.end;
    }
    CloseAbove(0, std::u16string_view::npos, {});
    open_.PopTo(0);
    Finish();
  }

 private:
  // The start tag at `at`: a new last child of the innermost open element. False when the table
  // cannot hold it (too long, or nested too deep).
  bool StartElement(std::size_t at, const xml::PlainStartTag& tag) {
    const int up = Enclosing();
    const std::size_t tagLength = tag.end - at;
    const int level = x_.record(up).level() + 1;
    if (tagLength > Rec::kMaxStartTag || level > static_cast<int>(Rec::kMaxLevel)) return false;
    const int e = x_.NewRecord();
    Rec& r = x_.record(e);
    r.start = static_cast<std::int32_t>(at);
    r.length = static_cast<std::int32_t>(tagLength);
    r.setStartTagLength(static_cast<std::int32_t>(tagLength));
    r.setLevel(level);
    x_.LinkLast(up, e);
    if (!tag.selfClosing) open_.Push(e, at + 1, tag.nameEnd);
    return true;
  }

  // Ends the innermost open element with the end tag [at, end).
  void EndInnermost(std::size_t at, std::size_t end) {
    Rec& r = x_.record(open_.top());
    r.length = static_cast<std::int32_t>(end - static_cast<std::size_t>(r.start));
    r.setEndTagLength(static_cast<std::int32_t>(end - at));
    open_.PopTo(open_.size() - 1);
  }

  int Enclosing() const { return open_.empty() ? 0 : open_.top(); }

  // Reads the node at `pos` (a '<' that is not a plain tag) with the general scan and advances
  // `pos` past it. A start tag is handed back in `tag` (true); every other node is dealt with
  // here (false).
  bool OtherNode(std::size_t& pos, xml::PlainStartTag& tag);

  void IllFormed(const std::u16string& problem) {
    x_.record(0).setFlag(Rec::kDocumentIllFormed);
    x_.record(Enclosing()).setFlag(Rec::kIllFormedInside);
    if (x_.message_.empty()) x_.message_ = problem;
  }

  void CloseAbove(std::size_t keep, std::size_t endTag, std::u16string_view endName);
  void Finish();

  CXmlCursor& x_;
  const std::u16string_view text_;
  const std::size_t limit_;
  OpenElements open_;
  bool levelsMoved_ = false;
};

bool CXmlCursor::Parser::OtherNode(std::size_t& pos, xml::PlainStartTag& tag) {
  const xml::Node node = xml::ScanNode(text_, pos, limit_);
  const std::size_t at = pos;
  pos = node.end;
  switch (node.kind) {
    case xml::NodeKind::StartTag:
      tag.nameEnd = node.lookupNameEnd;
      tag.end = node.end;
      tag.selfClosing = node.selfClosing;
      pos = at;  // the caller moves on once the element is recorded
      return true;
    case xml::NodeKind::EndTag: {
      const std::u16string_view name = text_.substr(at + 2, node.nameEnd - at - 2);
      const std::size_t endLength = node.end - node.begin;
      const long k = endLength <= Rec::kMaxEndTag ? open_.Find(name) : -1;
      if (k < 0) {
        IllFormed(Format(u"No start tag for end tag '%s' at offset %d", name, static_cast<std::int64_t>(at)));
        break;
      }
      CloseAbove(static_cast<std::size_t>(k) + 1, at, name);
      EndInnermost(at, node.end);
      break;
    }
    case xml::NodeKind::Malformed:
    case xml::NodeKind::Unterminated:
      IllFormed(node.error);
      break;
    default:
      break;
  }
  return false;
}

// Closes the open elements above stack position `keep` as not ended. `endTag` is the end tag
// that closed an outer element (npos at the end of the text).
void CXmlCursor::Parser::CloseAbove(std::size_t keep, std::size_t endTag, std::u16string_view endName) {
  if (open_.size() <= keep) return;
  x_.record(0).setFlag(Rec::kDocumentIllFormed);
  if (x_.message_.empty()) {
    // Only the innermost unclosed element speaks: it would be the first one closed.
    const Rec& inner = x_.record(open_.top());
    const auto s = static_cast<std::size_t>(inner.start);
    const std::u16string_view name = text_.substr(s + 1, xml::TagNameEnd(text_, s + 1, limit_) - s - 1);
    if (endTag == std::u16string_view::npos) {
      x_.message_ = Format(u"Element '%s' at offset %d not ended", name, static_cast<std::int64_t>(s));
    } else {
      x_.message_ = Format(u"End tag '%s' at offset %d does not match start tag '%s' at offset %d", endName,
                           static_cast<std::int64_t>(endTag + 1), name, static_cast<std::int64_t>(s));
    }
  }
  // Outermost first: each element's children move up behind it, so every node moves at most
  // once. The result is the same as closing innermost first.
  for (std::size_t k = keep; k < open_.size(); ++k) {
    const int e = open_.at(k);
    Rec& r = x_.record(e);
    const int up = r.parent;
    r.length = r.startTagLength();
    r.setFlag(Rec::kNotEnded);
    if (r.has(Rec::kIllFormedInside)) {
      r.clearFlag(Rec::kIllFormedInside);
      x_.record(up).setFlag(Rec::kIllFormedInside);
    }
    if (r.firstChild == 0) continue;
    // `e` is the last child of `up`: its children follow it there, in their order.
    const int first = r.firstChild;
    const int last = x_.record(first).prevSibling;
    for (int c = first; c != 0; c = x_.record(c).nextSibling) x_.record(c).parent = up;
    x_.record(first).clearFlag(Rec::kFirstSibling);
    x_.record(first).prevSibling = e;
    r.nextSibling = first;
    r.firstChild = 0;
    x_.record(x_.record(up).firstChild).prevSibling = last;
    levelsMoved_ = true;
  }
  open_.PopTo(keep);
}

void CXmlCursor::Parser::Finish() {
  if (levelsMoved_) {
    // Parents always precede their children in the table, so one forward pass suffices.
    for (int i = 1; i < x_.nextFree_; ++i) x_.record(i).setLevel(x_.record(x_.record(i).parent).level() + 1);
  }
  Rec& doc = x_.record(0);
  doc.length = static_cast<std::int32_t>(limit_);
  if (doc.firstChild == 0) {
    if (x_.message_.empty()) x_.message_ = u"No root element";
  } else if (x_.record(doc.firstChild).nextSibling != 0) {
    if (x_.message_.empty()) x_.message_ = u"Root element has sibling";
  }
}

void CXmlCursor::Parse() { Parser(*this).Run(); }

}  // namespace zerrin
