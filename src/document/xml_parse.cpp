// The forgiving parser of CXmlCursor: builds the element table in one pass over the text.

#include <unordered_map>
#include <vector>

#include "document/xml_cursor.h"
#include "document/xml_scan.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

using Rec = XmlElementRecord;

// The open elements, innermost last. Matching an end tag looks at the innermost element first;
// only when that fails (ill-formed input) does the stack get an index by name, so a document
// with many stray end tags stays linear instead of scanning the whole stack for each.
class OpenElements {
 public:
  explicit OpenElements(std::u16string_view text) : text_(text) { elements_.reserve(6); }

  bool empty() const { return elements_.empty(); }
  int top() const { return elements_.back(); }
  std::size_t size() const { return elements_.size(); }
  const std::vector<int>& elements() const { return elements_; }

  // `name` is the element's lookup name, [nameBegin, nameEnd) of the text.
  void Push(int element, std::size_t nameBegin, std::size_t nameEnd) {
    if (elements_.size() == elements_.capacity()) elements_.reserve(elements_.size() * 2 + 6);
    elements_.push_back(element);
    names_.push_back({static_cast<std::uint32_t>(nameBegin), static_cast<std::uint32_t>(nameEnd - nameBegin)});
    if (indexed_) byName_[NameAt(names_.size() - 1)].push_back(elements_.size() - 1);
  }

  // Keeps the first `depth` elements.
  void PopTo(std::size_t depth) {
    while (elements_.size() > depth) {
      if (indexed_) byName_[NameAt(names_.size() - 1)].pop_back();
      elements_.pop_back();
      names_.pop_back();
    }
  }

  // Whether an end tag named `endName` closes the innermost open element (which must exist).
  bool InnermostAnswers(std::u16string_view endName) const {
    return xml::NameMatches(endName, NameAt(names_.size() - 1));
  }

  // Stack position of the innermost open element that an end tag named `endName` closes, or -1.
  long Find(std::u16string_view endName) {
    if (elements_.empty()) return -1;
    if (xml::NameMatches(endName, NameAt(names_.size() - 1))) return static_cast<long>(elements_.size()) - 1;
    if (!indexed_) {
      for (std::size_t i = 0; i < names_.size(); ++i) byName_[NameAt(i)].push_back(i);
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
  struct NameSpan {
    std::uint32_t begin, length;
  };
  std::u16string_view NameAt(std::size_t i) const { return text_.substr(names_[i].begin, names_[i].length); }

  std::u16string_view text_;
  std::vector<int> elements_;
  std::vector<NameSpan> names_;  // lookup names, parallel to elements_
  bool indexed_ = false;
  std::unordered_map<std::u16string_view, std::vector<std::size_t>> byName_;
};

}  // namespace

void CXmlCursor::Parse() {
  const std::u16string_view text = text_;
  const std::size_t limit = text.size();
  OpenElements open(text);
  bool levelsMoved = false;

  auto enclosing = [&]() { return open.empty() ? 0 : open.top(); };
  auto illFormed = [&](const std::u16string& problem) {
    record(0).setFlag(Rec::kDocumentIllFormed);
    record(enclosing()).setFlag(Rec::kIllFormedInside);
    if (message_.empty()) message_ = problem;
  };

  // Closes the open elements above stack position `keep` as not ended. `endTag` is the end
  // tag that closed an outer element (npos at the end of the text).
  auto closeAbove = [&](std::size_t keep, std::size_t endTag, std::u16string_view endName) {
    const std::vector<int>& els = open.elements();
    if (els.size() <= keep) return;
    record(0).setFlag(Rec::kDocumentIllFormed);
    if (message_.empty()) {
      // Only the innermost unclosed element speaks: it would be the first one closed.
      const Rec& inner = record(els.back());
      const auto s = static_cast<std::size_t>(inner.start);
      const std::u16string_view name = text.substr(s + 1, xml::TagNameEnd(text, s + 1, limit) - s - 1);
      if (endTag == std::u16string_view::npos) {
        message_ = Format(u"Element '%s' at offset %d not ended", name, static_cast<std::int64_t>(s));
      } else {
        message_ = Format(u"End tag '%s' at offset %d does not match start tag '%s' at offset %d", endName,
                          static_cast<std::int64_t>(endTag + 1), name, static_cast<std::int64_t>(s));
      }
    }
    // Outermost first: each element's children move up behind it, so every node moves at most
    // once. The result is the same as closing innermost first.
    for (std::size_t k = keep; k < els.size(); ++k) {
      const int e = els[k];
      Rec& r = record(e);
      const int up = r.parent;
      r.length = r.startTagLength();
      r.setFlag(Rec::kNotEnded);
      if (r.has(Rec::kIllFormedInside)) {
        r.clearFlag(Rec::kIllFormedInside);
        record(up).setFlag(Rec::kIllFormedInside);
      }
      if (r.firstChild == 0) continue;
      // `e` is the last child of `up`: its children follow it there, in their order.
      const int first = r.firstChild;
      const int last = record(first).prevSibling;
      for (int c = first; c != 0; c = record(c).nextSibling) record(c).parent = up;
      record(first).clearFlag(Rec::kFirstSibling);
      record(first).prevSibling = e;
      r.nextSibling = first;
      r.firstChild = 0;
      record(record(up).firstChild).prevSibling = last;
      levelsMoved = true;
    }
  };

  // An end tag that closes the innermost open element, the commonest node of a chapter after the
  // start tags: read here without the general node scan. Anything else goes to ScanNode.
  auto closesInnermost = [&](std::size_t at, std::size_t& gt, std::size_t& nameEnd) {
    if (at + 1 >= limit || text[at + 1] != u'/' || open.empty()) return false;
    gt = xml::FindUnit(text, at + 2, limit, u'>');
    if (gt == limit || gt + 1 - at > Rec::kMaxEndTag) return false;
    nameEnd = xml::TagNameEnd(text, at + 2, gt);
    return open.InnermostAnswers(text.substr(at + 2, nameEnd - at - 2));
  };

  std::size_t pos = 0;
  while (pos < limit) {
    if (text[pos] != u'<') {
      pos = xml::FindUnit(text, pos, limit, u'<');
      continue;
    }
    if (std::size_t gt = 0, nameEnd = 0; closesInnermost(pos, gt, nameEnd)) {
      Rec& r = record(open.top());
      r.length = static_cast<std::int32_t>(gt + 1 - static_cast<std::size_t>(r.start));
      r.setEndTagLength(static_cast<std::int32_t>(gt + 1 - pos));
      open.PopTo(open.size() - 1);
      pos = gt + 1;
      continue;
    }
    const xml::Node node = xml::ScanNode(text, pos, limit);
    switch (node.kind) {
      case xml::NodeKind::StartTag: {
        const int up = enclosing();
        const std::size_t tagLength = node.end - node.begin;
        const int level = record(up).level() + 1;
        if (tagLength > Rec::kMaxStartTag || level > static_cast<int>(Rec::kMaxLevel)) {
          // Beyond what the table can hold: treated as bad markup.
          illFormed(Format(u"Incorrect tag at offset %d", static_cast<std::int64_t>(pos)));
          break;
        }
        const int e = NewRecord();
        Rec& r = record(e);
        r.start = static_cast<std::int32_t>(pos);
        r.length = static_cast<std::int32_t>(tagLength);
        r.setStartTagLength(static_cast<std::int32_t>(tagLength));
        r.setLevel(level);
        LinkLast(up, e);
        if (!node.selfClosing) open.Push(e, node.begin + 1, node.lookupNameEnd);
        break;
      }
      case xml::NodeKind::EndTag: {
        const std::u16string_view name = text.substr(pos + 2, node.nameEnd - pos - 2);
        const std::size_t endLength = node.end - node.begin;
        const long k = endLength <= Rec::kMaxEndTag ? open.Find(name) : -1;
        if (k < 0) {
          illFormed(Format(u"No start tag for end tag '%s' at offset %d", name, static_cast<std::int64_t>(pos)));
          break;
        }
        closeAbove(static_cast<std::size_t>(k) + 1, pos, name);
        Rec& r = record(open.elements()[static_cast<std::size_t>(k)]);
        r.length = static_cast<std::int32_t>(node.end - static_cast<std::size_t>(r.start));
        r.setEndTagLength(static_cast<std::int32_t>(endLength));
        open.PopTo(static_cast<std::size_t>(k));
        break;
      }
      case xml::NodeKind::Malformed:
      case xml::NodeKind::Unterminated:
        illFormed(node.error);
        break;
      default:
        break;
    }
    pos = node.end;
  }
  closeAbove(0, std::u16string_view::npos, {});
  open.PopTo(0);

  if (levelsMoved) {
    // Parents always precede their children in the table, so one forward pass suffices.
    for (int i = 1; i < nextFree_; ++i) record(i).setLevel(record(record(i).parent).level() + 1);
  }
  Rec& doc = record(0);
  doc.length = static_cast<std::int32_t>(limit);
  if (doc.firstChild == 0) {
    if (message_.empty()) message_ = u"No root element";
  } else if (record(doc.firstChild).nextSibling != 0) {
    if (message_.empty()) message_ = u"Root element has sibling";
  }
}

}  // namespace zerrin
