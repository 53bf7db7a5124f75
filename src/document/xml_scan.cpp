/*
 * Splits a UTF-16 chapter text into nodes for the parser. ScanNode classifies what starts at a
 * position: a run of text or whitespace, or, at '<', a start tag, end tag, comment, CDATA section,
 * processing instruction, doctype or declaration. It can also return a malformed or unterminated
 * node that carries its error message. Every scan stops at `limit` rather than at the end of the
 * view. FindUnit and FindTagStop do the searching, eight code units at a time when SSE2 is
 * available, and the name helpers give where a tag name or a shorter lookup name ends.
 */
#include "document/xml_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>

#include "platform/wide_string.h"

namespace zerrin::xml {
namespace {

bool StartsWith(std::u16string_view text, std::size_t pos, std::size_t limit, std::u16string_view what) {
  // `limit - pos` is checked first, so a `what` that would run past the limit never matches, even
  // when the view itself is longer.
  return limit - pos >= what.size() && text.substr(pos, what.size()) == what;
}

// Position one past the first `what` at or after `from`, or npos.
std::size_t FindAfter(std::u16string_view text, std::size_t from, std::size_t limit, std::u16string_view what) {
  if (from >= limit) return std::u16string_view::npos;
  if (what.size() == 1) {
    const std::size_t at = FindUnit(text, from, limit, what[0]);
    return at == limit ? std::u16string_view::npos : at + 1;
  }
  // Cutting the view at `limit` keeps a terminator that straddles the limit from being found.
  const std::size_t at = text.substr(0, limit).find(what, from);
  return at == std::u16string_view::npos ? at : at + what.size();
}

Node Unterminated(std::size_t pos, std::size_t limit, std::u16string_view kind) {
  Node n;
  n.kind = NodeKind::Unterminated;
  n.begin = pos;
  n.end = limit;
  n.error = Format(u"%s at offset %d unterminated", kind, static_cast<std::int64_t>(pos));
  return n;
}

// A bad node ends at the next '>' (or at the limit when there is none).
Node Malformed(std::u16string_view text, std::size_t pos, std::size_t limit, std::u16string_view what) {
  Node n;
  n.kind = NodeKind::Malformed;
  n.begin = pos;
  // The search starts after the '<' itself, so the bad node always spans at least that unit.
  const std::size_t gt = FindAfter(text, pos + 1, limit, u">");
  n.end = gt == std::u16string_view::npos ? limit : gt;
  n.error = Format(u"Incorrect %s at offset %d", what, static_cast<std::int64_t>(pos));
  return n;
}

// A section that ends at `terminator`.
Node Delimited(std::u16string_view text, std::size_t pos, std::size_t limit, NodeKind kind, std::size_t searchFrom,
               std::u16string_view terminator, std::u16string_view kindWord) {
  const std::size_t end = FindAfter(text, searchFrom, limit, terminator);
  if (end == std::u16string_view::npos) return Unterminated(pos, limit, kindWord);
  Node n;
  n.kind = kind;
  n.begin = pos;
  n.end = end;
  return n;
}

Node ScanStartTag(std::u16string_view text, std::size_t pos, std::size_t limit) {
  Node n;
  n.kind = NodeKind::StartTag;
  n.begin = pos;
  // A lookup name stops at every character a tag name stops at (and more), so the tag name
  // runs on from where the lookup name ends.
  n.lookupNameEnd = LookupNameEnd(text, pos + 1, limit);
  n.nameEnd = TagNameEnd(text, n.lookupNameEnd, limit);
  // The tag ends at the first '>' outside quotes: jump from quote to quote.
  std::size_t p = pos + 1;
  for (;;) {
    // FindTagStop lands on a '>' or a quote; at a quote, the next unit equal to that same quote
    // closes the value. In <a b='x>y'> the inner '>' is jumped over and the tag ends at the last
    // '>'.
    p = FindTagStop(text, p, limit);
    if (p >= limit || text[p] == u'>') break;
    p = FindUnit(text, p + 1, limit, text[p]);
    if (p >= limit) break;
    ++p;
  }
  // A quote left open runs to the limit and makes the whole tag unterminated.
  if (p >= limit) return Unterminated(pos, limit, u"Element tag");
  n.end = p + 1;
  // Self-closing: "/>" where the '/' follows whitespace, a quote or the tag name directly;
  // in <a b=c/> the '/' belongs to the unquoted value.
  const std::size_t slash = p - 1;
  if (slash > pos && text[slash] == u'/') {
    const char16_t before = text[slash - 1];
    n.selfClosing = slash == n.nameEnd || IsSpace(before) || before == u'"' || before == u'\'';
  }
  return n;
}

Node ScanDoctype(std::u16string_view text, std::size_t pos, std::size_t limit) {
  // Declarations nested in the internal subset are followed: the doctype ends at the '>' that
  // balances its '<'. Quoted literals (entity values, system ids, attribute defaults), comments
  // and processing instructions are skipped whole: a '<', '>' or quote inside them is text.
  int depth = 0;
  // For <!DOCTYPE d [<!ENTITY e 'x>'>]> the first '<' makes depth 1 and the entity's '<' makes it
  // 2. The quoted 'x>' is skipped, its '>' drops depth to 1, and the final '>' reaches 0 and ends
  // the doctype.
  for (std::size_t p = pos; p < limit; ++p) {
    const char16_t c = text[p];
    std::size_t skipTo = std::u16string_view::npos;
    if (c == u'"' || c == u'\'') {
      skipTo = FindAfter(text, p + 1, limit, std::u16string_view(&text[p], 1));
    } else if (StartsWith(text, p, limit, u"<!--")) {
      skipTo = FindAfter(text, p + 4, limit, u"-->");
    } else if (StartsWith(text, p, limit, u"<?")) {
      skipTo = FindAfter(text, p + 2, limit, u"?>");
    } else {
      skipTo = p + 1;
    }
    // An unclosed literal, comment or processing instruction leaves the doctype unterminated.
    if (skipTo == std::u16string_view::npos) break;
    if (skipTo != p + 1) {
      p = skipTo - 1;
      continue;
    }
    if (c == u'<') {
      ++depth;
    } else if (c == u'>') {
      if (--depth == 0) {
        Node n;
        n.kind = NodeKind::Doctype;
        n.begin = pos;
        n.end = p + 1;
        return n;
      }
    }
  }
  return Unterminated(pos, limit, u"Doctype");
}

Node ScanMarkup(std::u16string_view text, std::size_t pos, std::size_t limit) {
  if (pos + 1 >= limit) return Unterminated(pos, limit, u"tag");
  const char16_t c = text[pos + 1];
  if (StartsElementName(c)) return ScanStartTag(text, pos, limit);
  if (c == u'/') {
    const std::size_t end = FindAfter(text, pos + 2, limit, u">");
    if (end == std::u16string_view::npos) return Unterminated(pos, limit, u"Element end tag");
    Node n;
    n.kind = NodeKind::EndTag;
    n.begin = pos;
    n.end = end;
    n.nameEnd = TagNameEnd(text, pos + 2, end);
    return n;
  }
  if (c == u'?') {
    return Delimited(text, pos, limit, NodeKind::ProcessingInstruction, pos + 2, u"?>", u"Processing instruction");
  }
  // A unit that neither starts an element name nor is '/', '?' or '!' gives a malformed node
  // ending at the next '>'.
  if (c != u'!') return Malformed(text, pos, limit, u"tag name character");
  if (pos + 2 >= limit) return Unterminated(pos, limit, u"tag");
  const char16_t d = text[pos + 2];
  if (d == u'-') {
    if (pos + 3 >= limit) return Unterminated(pos, limit, u"Comment");
    if (text[pos + 3] != u'-') return Malformed(text, pos, limit, u"comment tag");
    return Delimited(text, pos, limit, NodeKind::Comment, pos + 4, u"-->", u"Comment");
  }
  if (d == u'[') {
    if (pos + 3 >= limit) return Unterminated(pos, limit, u"tag");
    if (text[pos + 3] != u'C') return Malformed(text, pos, limit, u"tag");
    Node n = Delimited(text, pos, limit, NodeKind::Cdata, pos + 4, u"]]>", u"CDATA Section");
    if (n.kind == NodeKind::Cdata) {
      // `close` is where "]]>" begins. The content starts after the full "<![CDATA[" when present,
      // else after "<![C". For <![CDATA[a]]> at offset 0: end 13, close 10, inner 9, so the
      // content is "a".
      const std::size_t close = n.end - 3;
      const std::size_t inner = StartsWith(text, pos, limit, u"<![CDATA[") ? pos + 9 : pos + 4;
      n.innerBegin = inner < close ? inner : close;
      n.innerEnd = close;
    }
    return n;
  }
  if (d == u'D') return ScanDoctype(text, pos, limit);
  // After "<!", only the next unit is checked here. 'E', 'A' or 'N' gives a declaration that ends
  // at the first '>' after it, with no quote handling.
  if (d == u'E' || d == u'A' || d == u'N') {
    const std::size_t end = FindAfter(text, pos + 3, limit, u">");
    if (end == std::u16string_view::npos) return Unterminated(pos, limit, u"tag");
    Node n;
    n.kind = NodeKind::Declaration;
    n.begin = pos;
    n.end = end;
    return n;
  }
  return Malformed(text, pos, limit, u"! tag");
}

}  // namespace

std::size_t FindUnit(std::u16string_view text, std::size_t pos, std::size_t limit, char16_t c) {
  const char16_t* const base = text.data();
  std::size_t p = pos;
#if defined(__SSE2__)
  // Eight code units at a time: text runs between tags are most of a chapter.
  const __m128i needle = _mm_set1_epi16(static_cast<short>(c));
  // The blocks stop while a full eight units still fit before the limit, and the scalar loop does
  // the rest. Each matching 16-bit lane sets two mask bits, so the lowest set bit halved is the
  // unit offset: a match in lane 3 sets bits 6 and 7, and 6 / 2 = 3.
  for (; p + 8 <= limit; p += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + p));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, needle));
    if (mask != 0) return p + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
  }
#endif
  for (; p < limit; ++p) {
    if (base[p] == c) return p;
  }
  return limit;
}

std::size_t FindTagStop(std::u16string_view text, std::size_t pos, std::size_t limit) {
  const char16_t* const base = text.data();
  std::size_t p = pos;
#if defined(__SSE2__)
  const __m128i gt = _mm_set1_epi16(u'>'), dq = _mm_set1_epi16(u'"'), sq = _mm_set1_epi16(u'\'');
  for (; p + 8 <= limit; p += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + p));
    const __m128i quote = _mm_or_si128(_mm_cmpeq_epi16(chunk, dq), _mm_cmpeq_epi16(chunk, sq));
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(chunk, gt), quote);
    const int mask = _mm_movemask_epi8(hit);
    if (mask != 0) return p + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
  }
#endif
  for (; p < limit; ++p) {
    const char16_t c = base[p];
    if (c == u'>' || c == u'"' || c == u'\'') return p;
  }
  return limit;
}

Node ScanNode(std::u16string_view text, std::size_t pos, std::size_t limit) {
  // A node not starting with '<' runs to the next '<' or the limit, and stays Whitespace only when
  // every unit in it passes IsSpace.
  if (text[pos] == u'<') return ScanMarkup(text, pos, limit);
  Node n;
  n.begin = pos;
  n.kind = NodeKind::Whitespace;
  std::size_t p = pos;
  for (; p < limit && text[p] != u'<'; ++p) {
    if (!IsSpace(text[p])) n.kind = NodeKind::Text;
  }
  n.end = p;
  return n;
}

namespace {

// The characters that end a name.
constexpr StopSet kTagNameStops(u" \t\n\r/>");
// The lookup stops hold every tag name stop plus '<', '=', '\\', '?' and '!', so from the same
// position a lookup name never runs past the tag name.
constexpr StopSet kLookupNameStops(u" \t\n\r<>=\\/?!");

std::size_t NameEnd(std::u16string_view text, std::size_t pos, std::size_t limit, const StopSet& stops) {
  const char16_t* const base = text.data();
  std::size_t p = pos;
  while (p < limit && !stops.Has(base[p])) ++p;
  return p;
}

}  // namespace

std::size_t TagNameEnd(std::u16string_view text, std::size_t pos, std::size_t limit) {
  return NameEnd(text, pos, limit, kTagNameStops);
}

std::size_t LookupNameEnd(std::u16string_view text, std::size_t pos, std::size_t limit) {
  return NameEnd(text, pos, limit, kLookupNameStops);
}

// True when `candidate` is all of `requested`, or a prefix of it followed by a space, '=', '/',
// '[' or ']'. For example "p=x" answers "p", but "pa" does not.
bool NameMatches(std::u16string_view requested, std::u16string_view candidate) {
  const std::size_t n = candidate.size();
  if (requested.size() < n) return false;
  // Names are short: a plain loop beats the general string comparison.
  for (std::size_t i = 0; i < n; ++i)
    if (requested[i] != candidate[i]) return false;
  if (requested.size() == n) return true;
  const char16_t next = requested[n];
  return next == u' ' || next == u'=' || next == u'/' || next == u'[' || next == u']';
}

}  // namespace zerrin::xml
