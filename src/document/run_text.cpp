/*
 * Converts a block's run-tagged text to MarkedChar values and back. ParseRunText reads tags
 * through ReadTag and Accumulate and takes characters, surrogate pairs included, through TakeChar.
 * WriteRunText groups neighbouring characters with equal marks and passes each group to WriteBare
 * or WriteRun, which escape the sequences the reader would take for markup. Reader and writer
 * share the carriage-return rule: the reader appends one when none was read, and the writer drops
 * a lone final one.
 */
#include "document/run_text.h"

#include "platform/wide_string.h"

namespace zerrin {
namespace {

// A mark-0 run holding only '['. The reader takes the tag, then the '[' because it is followed by
// '[' and not '/', then skips "[/T]".
constexpr std::u16string_view kEscapedBracket = u"[T0][[/T]";

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A non-digit counts as digit 0, and the value wraps modulo 65536 before it is read as signed.
// "40000" gives -25536, which OpeningTag writes back as 40000.
std::int16_t Accumulate(std::int16_t n, char16_t c) {
  const int digit = c >= u'0' && c <= u'9' ? c - u'0' : 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint16_t>(n) * 10u + digit));
}

bool AllDigits(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

// The marks of an opening tag whose number text is `number` ("[" + kind + number + "]").
void ReadTag(char16_t kind, std::u16string_view number, std::int16_t& fMark, std::int16_t& tMark) {
  fMark = tMark = 0;
  if (kind == u'F') {
    // Both marks: "[F<digits>T<digits>]".
    const std::size_t t = number.find(u'T');
    // A tag gets both marks only when a 'T' splits its number into two non-empty, all-digit parts.
    // Otherwise the whole number text becomes the mark of the tag's kind.
    if (t != std::u16string_view::npos && AllDigits(number.substr(0, t)) && AllDigits(number.substr(t + 1))) {
      for (char16_t c : number.substr(0, t)) fMark = Accumulate(fMark, c);
      for (char16_t c : number.substr(t + 1)) tMark = Accumulate(tMark, c);
      return;
    }
  }
  std::int16_t n = 0;
  for (char16_t c : number) n = Accumulate(n, c);
  (kind == u'T' ? tMark : fMark) = n;
}

// Appends the character at text[i] (with its low surrogate) and returns the units it took.
std::size_t TakeChar(std::u16string_view text, std::size_t i, std::int16_t fMark, std::int16_t tMark,
                     std::vector<MarkedChar>& out) {
  MarkedChar c;
  c.ch = text[i];
  c.fMark = fMark;
  c.tMark = tMark;
  // An unpaired high surrogate is taken alone, with low left at 0.
  if (IsHighSurrogate(c.ch) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
    c.low = text[i + 1];
    out.push_back(c);
    return 2;
  }
  out.push_back(c);
  return 1;
}

void AppendChar(std::u16string& out, const MarkedChar& c) {
  out += c.ch;
  if (c.low != 0) out += c.low;
}

std::u16string OpeningTag(std::int16_t fMark, std::int16_t tMark) {
  const auto f = static_cast<std::uint16_t>(fMark);
  const auto t = static_cast<std::uint16_t>(tMark);
  if (fMark != 0 && tMark != 0) return Format(u"[F%dT%d]", f, t);
  if (fMark != 0) return Format(u"[F%d]", f);
  return Format(u"[T%d]", t);
}

// Unmarked characters [begin, end) of `chars`: a '[' before 'T' or 'F' would open a run.
void WriteBare(std::u16string& out, const std::vector<MarkedChar>& chars, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    const MarkedChar& c = chars[i];
    if (c.ch == u'[' && i + 1 < end && (chars[i + 1].ch == u'T' || chars[i + 1].ch == u'F')) {
      out += kEscapedBracket;
    } else {
      AppendChar(out, c);
    }
  }
}

// A marked run [begin, end): a "[/" inside it would close it, so the run is split after '['.
void WriteRun(std::u16string& out, const std::vector<MarkedChar>& chars, std::size_t begin, std::size_t end) {
  const std::u16string open = OpeningTag(chars[begin].fMark, chars[begin].tMark);
  // Any run with an F mark closes with "[/F]". The reader only looks for "[/" and then skips four
  // units, so either tag ends the run.
  const std::u16string_view close = chars[begin].fMark != 0 ? u"[/F]" : u"[/T]";
  out += open;
  for (std::size_t i = begin; i < end; ++i) {
    AppendChar(out, chars[i]);
    // Example with tMark 2: "a[/b" becomes "[T2]a[[/T][T2]/b[/T]", which reads back as the same
    // four characters, each with mark 2.
    if (chars[i].ch == u'[' && i + 1 < end && chars[i + 1].ch == u'/') {
      out += close;
      out += open;
    }
  }
  out += close;
}

}  // namespace

std::vector<MarkedChar> ParseRunText(std::u16string_view text) {
  std::vector<MarkedChar> out;
  out.reserve(text.size() + 1);
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (text[i] == u'[' && i + 1 < n && (text[i + 1] == u'T' || text[i + 1] == u'F')) {
      const char16_t kind = text[i + 1];
      std::size_t close = text.find(u']', i + 2);
      // A tag with no ']' takes the rest of the text as its number and leaves no characters.
      if (close == std::u16string_view::npos) close = n;
      std::int16_t fMark, tMark;
      ReadTag(kind, text.substr(i + 2, close - i - 2), fMark, tMark);
      i = close < n ? close + 1 : n;
      while (i < n) {
        if (text[i] == u'[' && i + 1 < n && text[i + 1] == u'/') {
          i = std::min(n, i + 4);
          break;
        }
        i += TakeChar(text, i, fMark, tMark, out);
      }
      continue;
    }
    // Outside runs every unit is a character with marks 0. This includes a stray "[/" and a '['
    // before anything but 'T' or 'F'.
    i += TakeChar(text, i, 0, 0, out);
  }
  // A block ends in a carriage return unless it already holds one (the text may hide a carriage
  // return inside a tag, which gives no character).
  bool hasCr = false;
  for (const MarkedChar& c : out) hasCr = hasCr || c.ch == u'\r';
  if (!hasCr) out.push_back(MarkedChar{u'\r', 0, 0, 0});
  return out;
}

std::u16string WriteRunText(const std::vector<MarkedChar>& chars) {
  std::vector<MarkedChar> kept;
  kept.reserve(chars.size());
  for (const MarkedChar& c : chars) {
    if (c.ch != 0) kept.push_back(c);
  }
  // The final carriage return is dropped only when the reader would append it again, that is, when
  // no other ch or low unit is one. "ab\r" is written as "ab", while "a\rb\r" keeps both.
  if (!kept.empty() && kept.back() == MarkedChar{u'\r', 0, 0, 0}) {
    bool otherCr = false;
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) otherCr = otherCr || kept[i].ch == u'\r' || kept[i].low == u'\r';
    if (!otherCr) kept.pop_back();
  }
  std::u16string out;
  out.reserve(kept.size() + 16);
  for (std::size_t begin = 0; begin < kept.size();) {
    std::size_t end = begin + 1;
    while (end < kept.size() && kept[end].fMark == kept[begin].fMark && kept[end].tMark == kept[begin].tMark) ++end;
    if (kept[begin].fMark == 0 && kept[begin].tMark == 0) {
      WriteBare(out, kept, begin, end);
    } else {
      WriteRun(out, kept, begin, end);
    }
    begin = end;
  }
  return out;
}

std::u16string EscapeUnmarkedText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == 0) continue;
    // The look-ahead skips NULs because they are dropped. "[\0T" would become "[T" in the output,
    // so its '[' is escaped as well.
    std::size_t j = i + 1;
    while (j < text.size() && text[j] == 0) ++j;
    if (c == u'[' && j < text.size() && (text[j] == u'T' || text[j] == u'F')) {
      out += kEscapedBracket;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace zerrin
