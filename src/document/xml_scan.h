#pragma once
// The node recognition and name rules that CXmlCursor's parser and editors share. Internal to
// document/; every function stays within [pos, limit) of the text it is given.

#include <cstddef>
#include <string>
#include <string_view>

namespace zerrin::xml {

enum class NodeKind {
  Text,          // a run holding something other than whitespace, up to the next '<'
  Whitespace,    // a run of space, tab, LF, CR
  StartTag,
  EndTag,
  Cdata,
  ProcessingInstruction,
  Comment,
  Doctype,
  Declaration,   // <!ELEMENT, <!ATTLIST, <!NOTATION ...>
  Malformed,     // "Incorrect ... at offset N": ends at the next '>'
  Unterminated,  // still open at the limit: "... at offset N unterminated"
};

struct Node {
  NodeKind kind = NodeKind::Text;
  std::size_t begin = 0;
  std::size_t end = 0;       // one past the node
  std::size_t nameEnd = 0;   // tags: end of the tag name (tokenizer rule)
  std::size_t lookupNameEnd = 0;  // start tags: end of the name as lookups read it
  std::size_t innerBegin = 0;  // CDATA: the section's text is [innerBegin, innerEnd)
  std::size_t innerEnd = 0;
  bool selfClosing = false;  // start tags
  std::u16string error;      // Malformed and Unterminated: the parse message
};

inline bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Position of the first `c` in [pos, limit), or limit.
std::size_t FindUnit(std::u16string_view text, std::size_t pos, std::size_t limit, char16_t c);

// Recognises the node that starts at `pos` (< limit).
Node ScanNode(std::u16string_view text, std::size_t pos, std::size_t limit);

// End of a tag name that starts at `pos` as the tokenizer reads it (first space, tab, LF, CR,
// '/' or '>').
std::size_t TagNameEnd(std::u16string_view text, std::size_t pos, std::size_t limit);

// End of a name as element and attribute lookups read it (first space, tab, LF, CR, '<', '>',
// '=', '\', '/', '?' or '!').
std::size_t LookupNameEnd(std::u16string_view text, std::size_t pos, std::size_t limit);

// True when `candidate` (a name read from the text) answers a request for `requested`: the
// first candidate.size() characters agree exactly and the request ends there or goes on with
// one of ' ', '=', '/', '[', ']'.
bool NameMatches(std::u16string_view requested, std::u16string_view candidate);

// One attribute token of a start tag.
struct Attribute {
  std::size_t nameBegin = 0, nameEnd = 0;
  bool hasValue = false;
  char16_t quote = 0;  // 0 for an unquoted value
  std::size_t valueBegin = 0, valueEnd = 0;  // without the quotes
  std::size_t tokenEnd = 0;  // one past the value (and its closing quote)
};

// Walks the attributes of the start tag [tagBegin, tagEnd) (tagEnd one past its '>'), calling
// `visit(const Attribute&)` for each until it returns true. Returns the end of the last token
// read (the tag name's end when there is none): where a new attribute goes.
template <class Visit>
std::size_t ForEachAttribute(std::u16string_view text, std::size_t tagBegin, std::size_t tagEnd, Visit visit) {
  const std::size_t gt = tagEnd - 1;  // the closing '>'
  std::size_t p = LookupNameEnd(text, tagBegin + 1, gt);
  std::size_t lastEnd = p;
  while (true) {
    while (p < gt && IsSpace(text[p])) ++p;
    if (p >= gt || text[p] == u'/' || text[p] == u'>' || text[p] == u'?') break;
    Attribute a;
    a.nameBegin = p;
    while (p < gt) {
      const char16_t c = text[p];
      if (c == u'=' || IsSpace(c) || c == u'>' || c == u'/' || c == u'?') break;
      ++p;
    }
    a.nameEnd = p;
    std::size_t q = p;
    while (q < gt && IsSpace(text[q])) ++q;
    if (q < gt && text[q] == u'=') {
      ++q;
      while (q < gt && IsSpace(text[q])) ++q;
      a.hasValue = true;
      if (q < gt && (text[q] == u'"' || text[q] == u'\'')) {
        a.quote = text[q];
        a.valueBegin = q + 1;
        std::size_t close = a.valueBegin;
        while (close < gt && text[close] != a.quote) ++close;
        a.valueEnd = close;
        a.tokenEnd = close < gt ? close + 1 : gt;
      } else {
        a.valueBegin = q;
        std::size_t e = q;
        while (e < gt && !IsSpace(text[e]) && text[e] != u'>') ++e;
        a.valueEnd = e;
        a.tokenEnd = e;
      }
    } else {
      a.tokenEnd = a.nameEnd;
    }
    p = a.tokenEnd;
    lastEnd = p;
    if (visit(a)) break;
  }
  return lastEnd;
}

}  // namespace zerrin::xml
