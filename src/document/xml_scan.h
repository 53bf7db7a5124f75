#pragma once
// The node recognition and name rules that CXmlCursor's parser and editors share. Internal to
// document/; every function stays within [pos, limit) of the text it is given.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstdint>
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

inline bool StartsElementName(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u':' || c > u'z';
}

// A set of ASCII code units: one test per character.
struct StopSet {
  std::uint64_t low = 0, high = 0;
  constexpr StopSet(std::u16string_view stops) {
    for (const char16_t c : stops) (c < 64 ? low : high) |= std::uint64_t{1} << (c & 63);
  }
  bool Has(char16_t c) const { return c < 64 ? (low >> c & 1) != 0 : c < 128 && (high >> (c - 64) & 1) != 0; }
};

// Position of the first `c` in [pos, limit), or limit.
std::size_t FindUnit(std::u16string_view text, std::size_t pos, std::size_t limit, char16_t c);
// Position of the first '>', '"' or '\'' in [pos, limit), or limit.
std::size_t FindTagStop(std::u16string_view text, std::size_t pos, std::size_t limit);

// The same searches for what is usually near (the rest of a tag, a line break between two tags):
// one probe of eight code units here, inline, before the call.
inline std::size_t FindUnitNear(std::u16string_view text, std::size_t pos, std::size_t limit, char16_t c) {
#if defined(__SSE2__)
  if (limit - pos >= 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, _mm_set1_epi16(static_cast<short>(c))));
    if (mask != 0) return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    return FindUnit(text, pos + 8, limit, c);
  }
#endif
  return FindUnit(text, pos, limit, c);
}

inline std::size_t FindTagStopNear(std::u16string_view text, std::size_t pos, std::size_t limit) {
#if defined(__SSE2__)
  if (limit - pos >= 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
    const __m128i quote = _mm_or_si128(_mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'"')),
                                       _mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'\'')));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'>')), quote));
    if (mask != 0) return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    return FindTagStop(text, pos + 8, limit);
  }
#endif
  return FindTagStop(text, pos, limit);
}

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

// A start tag of the shape nearly every tag of a chapter has: its name, quote-free, ends at a
// space, '/' or '>' (so the lookup name and the tag name are the same), and the tag ends at its
// first '>' outside quotes. ScanPlainStartTag reads such a tag without building a Node, in one
// pass of a few plain comparisons, and agrees with ScanNode on it; it returns false, reading
// nothing, for any other markup, which then goes to ScanNode.
struct PlainStartTag {
  std::size_t nameEnd = 0;  // the tag name's and the lookup name's end
  std::size_t end = 0;      // one past the '>'
  bool selfClosing = false;
};

inline bool ScanPlainStartTag(std::u16string_view text, std::size_t pos, std::size_t limit, PlainStartTag& tag) {
  // The lookup-name stops and the quotes; of these only ' ', '\t', '\n', '\r', '/' and '>' may
  // end a plain name.
  static constexpr StopSet kNameStops(u" \t\n\r<>=\\/?!\"'");
  const char16_t* const t = text.data();
  std::size_t p = pos + 1;
  if (p >= limit || !StartsElementName(t[p])) return false;
  do ++p;
  while (p < limit && !kNameStops.Has(t[p]));
  if (p >= limit || !(t[p] == u'>' || t[p] == u'/' || IsSpace(t[p]))) return false;
  tag.nameEnd = p;
  // The first '>' outside quotes: from quote to quote.
  for (;;) {
    p = FindTagStopNear(text, p, limit);
    if (p >= limit) return false;
    if (t[p] == u'>') break;
    p = FindUnitNear(text, p + 1, limit, t[p]);
    if (p >= limit) return false;
    ++p;
  }
  tag.end = p + 1;
  // As ScanNode: "/>" closes the element when the '/' follows the name, a space or a quote
  // directly; in <a b=c/> it belongs to the unquoted value.
  const std::size_t slash = p - 1;  // the name ends after pos + 1, so slash > pos
  tag.selfClosing = false;
  if (t[slash] == u'/') {
    const char16_t before = t[slash - 1];
    tag.selfClosing = slash == tag.nameEnd || IsSpace(before) || before == u'"' || before == u'\'';
  }
  return true;
}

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
