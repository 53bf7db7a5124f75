#pragma once
// CXmlCursor: one XML document held as a single wide text, walked and edited through a current
// position one nesting level at a time. It never refuses a document: it indexes the elements it
// can recognise and keeps the text as the only copy of the data, so what is written back is the
// text as it was read with local edits only. It does no file access.
//
// Offsets are UTF-16 code units from the start of the text. A document may be at most
// 2^31 - 1 code units long. One cursor belongs to one thread at a time.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

// One recognised element. Index 0 of the table stands for the whole document and also means
// "none" in every link.
struct XmlElementRecord {
  static constexpr std::uint32_t kMaxStartTag = (1u << 22) - 1;  // 4,194,303
  static constexpr std::uint32_t kMaxEndTag = (1u << 10) - 1;    // 1,023
  static constexpr std::uint32_t kMaxLevel = 0xFFFF;             // 65,535

  // Element flags (high 16 bits of the level word).
  static constexpr std::uint16_t kFirstSibling = 0x1;
  static constexpr std::uint16_t kNotEnded = 0x2;        // no end tag: length == start-tag length
  static constexpr std::uint16_t kIllFormedInside = 0x4;  // contains ill-formed markup
  static constexpr std::uint16_t kDocumentIllFormed = 0x8;  // record 0 only

  std::int32_t start = 0;   // offset of the element's '<'
  std::int32_t length = 0;  // through the '>' of the end tag (start-tag length when none)
  std::uint32_t tagLengths = 0;  // start-tag length (low 22 bits), end-tag length (high 10)
  std::uint32_t levelFlags = 0;  // nesting depth (low 16 bits), flags (high 16)
  std::int32_t parent = 0;
  std::int32_t firstChild = 0;
  std::int32_t nextSibling = 0;
  std::int32_t prevSibling = 0;  // the first sibling's points to the last sibling

  std::int32_t startTagLength() const { return static_cast<std::int32_t>(tagLengths & kMaxStartTag); }
  std::int32_t endTagLength() const { return static_cast<std::int32_t>(tagLengths >> 22); }
  int level() const { return static_cast<int>(levelFlags & 0xFFFF); }
  std::uint16_t flags() const { return static_cast<std::uint16_t>(levelFlags >> 16); }
  bool has(std::uint16_t flag) const { return (flags() & flag) != 0; }

  void setStartTagLength(std::int32_t n) {
    tagLengths = (tagLengths & ~kMaxStartTag) | (static_cast<std::uint32_t>(n) & kMaxStartTag);
  }
  void setEndTagLength(std::int32_t n) {
    tagLengths = (tagLengths & kMaxStartTag) | ((static_cast<std::uint32_t>(n) & kMaxEndTag) << 22);
  }
  void setLevel(int n) { levelFlags = (levelFlags & 0xFFFF0000u) | (static_cast<std::uint32_t>(n) & 0xFFFF); }
  void setFlag(std::uint16_t flag) { levelFlags |= static_cast<std::uint32_t>(flag) << 16; }
  void clearFlag(std::uint16_t flag) { levelFlags &= ~(static_cast<std::uint32_t>(flag) << 16); }
};

class CXmlCursor {
 public:
  // An empty document: GetParseMessage() is "Empty document", table capacity 8.
  CXmlCursor();
  // Copies are deep and independent: text, message, position, flags and table.
  CXmlCursor(const CXmlCursor&) = default;
  CXmlCursor& operator=(const CXmlCursor&) = default;
  CXmlCursor(CXmlCursor&&) noexcept = default;
  CXmlCursor& operator=(CXmlCursor&&) noexcept = default;

  // Replaces the document and parses it; the position goes to before the root. Returns true
  // when the text is well-formed (one root element, every element ended, no stray markup).
  // A null text is an empty document.
  bool SetDocument(const char16_t* text);
  bool SetDocument(std::u16string_view text);

  // The document text with every edit made so far.
  const std::u16string& GetDocument() const { return text_; }
  // The first problem found by the last SetDocument, empty after a clean parse.
  const std::u16string& GetParseMessage() const { return message_; }

  // Moves to the next element at the current level whose tag name matches `name` (empty: any).
  // The walk is defined here, inline: a reader calls it once or twice per element.
  bool FindElement(std::u16string_view name = {}) {
    if (!name.empty()) return FindNamedElement(name);
    const int c = current_ != 0 ? record(current_).nextSibling : record(parent_).firstChild;
    if (c == 0) return false;
    current_ = c;  // the current element is always a child of parent_, and so is c
    child_ = 0;
    return true;
  }
  // The current element becomes the parent; the position goes to the child last left there.
  bool EnterElement() {
    if (current_ == 0) return false;
    parent_ = current_;
    current_ = child_;
    child_ = 0;
    return true;
  }
  // The parent becomes the current element. False at the top level.
  bool LeaveElement() {
    if (parent_ == 0) return false;
    child_ = current_;
    current_ = parent_;
    parent_ = record(current_).parent;
    return true;
  }

  // Attribute of the current element, unescaped; empty when absent or with no current element.
  // An attribute written without a value yields its own name.
  std::u16string GetAttribute(std::u16string_view name) const;
  // Replaces or appends the attribute in the current element's start tag (escaped, in double
  // quotes). False, with no change, when there is no current element, when a new name holds
  // markup, quotes, whitespace or '=', or when the tag would change its meaning (an odd tag such
  // as <a g/> that is not self-closing cannot take a new value before its '/').
  bool SetAttribute(std::u16string_view name, std::u16string_view value);
  bool SetAttribute(std::u16string_view name, int value);

  // Text content of the current element, unescaped; empty when it has child elements.
  std::u16string GetElementText() const;
  // The element's text as it stands in the document, without a copy, when nothing in it needs
  // decoding (no markup, no reference); then it equals GetElementText. Nothing otherwise.
  std::optional<std::u16string_view> PlainElementText() const;
  // Replaces the content of the current element; false when it has child elements (or the end
  // tag it would need is longer than the table allows).
  bool SetElementText(std::u16string_view text);

  // Inserts <name/> + CR LF after the current element, or at the end of the parent's content,
  // and makes it current. False only for a name that is not one tag name (empty, holding
  // markup, quotes, whitespace or '=', or not starting like a start tag) or that is too long
  // for an end tag.
  bool AddElement(std::u16string_view name);

  // Tag name of the current element (empty with none).
  std::u16string GetTagName() const;

  // Introspection of the table and the position. Record takes an index below RecordCount().
  int CurrentElement() const { return current_; }
  int ParentElement() const { return parent_; }
  int RecordCount() const { return nextFree_; }
  std::size_t TableCapacity() const { return capacity_; }
  const XmlElementRecord& Record(int index) const { return record(index); }

  // Escaping as the writer applies it: `<`, `&`, `>`, and with `quotes` also `'` and `"`.
  static std::u16string Escape(std::u16string_view text, bool quotes);
  // Recognises the five named entities and &#N; / &#xH; (up to seven digits, low 16 bits of
  // the value); anything else, a zero code unit included, stays literal.
  static std::u16string Unescape(std::u16string_view text);

 private:
  static constexpr std::int32_t kBlockRecords = 65536;

  // The first block is looked up apart: its address does not depend on the index, so a walk
  // through a table of one block (every chapter) follows one load per step instead of two.
  XmlElementRecord& record(int i) {
    const auto n = static_cast<std::size_t>(i);
    return n < kBlockRecords ? blocks_.front()[n] : blocks_[n / kBlockRecords][n % kBlockRecords];
  }
  const XmlElementRecord& record(int i) const {
    const auto n = static_cast<std::size_t>(i);
    return n < kBlockRecords ? blocks_.front()[n] : blocks_[n / kBlockRecords][n % kBlockRecords];
  }
  // The table's capacity (TableCapacity) follows fixed rules; the blocks hold only the records in
  // use, with room reserved ahead, so no record is written twice and growing never zero-fills.
  void Reserve(std::size_t records);
  void ReserveRoom(std::size_t records);
  void MakeRoomFor(std::size_t index);
  void ClearRecords();
  // Inline: the parser calls these once per element.
  int NewRecord() {
    if (static_cast<std::size_t>(nextFree_) >= capacity_) {
      Reserve(std::max<std::size_t>(capacity_ + 1, static_cast<std::size_t>(nextFree_) * 3 / 2));
    }
    const auto i = static_cast<std::size_t>(nextFree_++);
    const std::size_t b = i / kBlockRecords;
    if (b == blocks_.size() || blocks_[b].size() == blocks_[b].capacity()) MakeRoomFor(i);
    blocks_[b].emplace_back();
    return static_cast<int>(i);
  }
  void LinkLast(int parent, int node) {
    XmlElementRecord& p = record(parent);
    XmlElementRecord& n = record(node);
    n.parent = parent;
    n.nextSibling = 0;
    if (p.firstChild == 0) {
      p.firstChild = node;
      n.prevSibling = node;
      n.setFlag(XmlElementRecord::kFirstSibling);
    } else {
      XmlElementRecord& first = record(p.firstChild);
      const int last = first.prevSibling;
      record(last).nextSibling = node;
      n.prevSibling = last;
      first.prevSibling = node;
    }
  }
  void ClearPosition();
  bool FindNamedElement(std::u16string_view name);

  // Parsing (xml_parse.cpp).
  class Parser;
  void Parse();

  // Editing helpers.
  void ReplaceText(std::size_t pos, std::size_t count, std::u16string_view with);
  void ShiftAfter(int node, std::int32_t delta);
  void ShiftSubtree(int node, std::int32_t delta);
  void GrowAncestors(int node, std::int32_t delta);
  void LinkAfter(int after, int node);

  std::u16string text_;
  std::u16string message_;
  std::vector<std::vector<XmlElementRecord>> blocks_;
  std::size_t capacity_ = 0;
  int nextFree_ = 1;
  int parent_ = 0;
  int current_ = 0;
  int child_ = 0;
  std::uint32_t documentFlags_ = 0;  // always 0: name comparisons are case-sensitive
};

}  // namespace zerrin
