// Escaping and unescaping of element text and attribute values.

#include "document/xml_cursor.h"

namespace zerrin {
namespace {

// Value of a hexadecimal digit in either case, or -1 for any other unit.
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Reads the reference that starts at text[i] == '&'. On success stores the code unit and the
// length of the reference.
bool ReadReference(std::u16string_view text, std::size_t i, char16_t& unit, std::size_t& length) {
  static constexpr struct {
    std::u16string_view name;
    char16_t unit;
  } kNamed[] = {{u"&lt;", u'<'}, {u"&amp;", u'&'}, {u"&gt;", u'>'}, {u"&apos;", u'\''}, {u"&quot;", u'"'}};
  const std::u16string_view rest = text.substr(i);
  for (const auto& n : kNamed) {
    if (rest.starts_with(n.name)) {
      unit = n.unit;
      length = n.name.size();
      return true;
    }
  }
  // The shortest numeric reference, such as &#5;, is four units long; shorter text, or an '&' not
  // followed by '#', is not a reference.
  if (rest.size() < 4 || rest[1] != u'#') return false;
  // Only a lowercase 'x' selects hexadecimal: in &#X41; the 'X' fails the decimal digit test and
  // the reference is refused.
  const bool hex = rest[2] == u'x';
  const std::size_t first = hex ? 3 : 2;
  std::uint32_t value = 0;
  std::size_t p = first;
  // At most seven digits between the '#' (or 'x') and the ';'.
  for (; p < rest.size() && p - first < 8; ++p) {
    if (rest[p] == u';') break;
    const int d = hex ? HexValue(rest[p]) : (rest[p] >= u'0' && rest[p] <= u'9' ? rest[p] - u'0' : -1);
    if (d < 0) return false;
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
  }
  // The loop reads at most eight digits, so an eighth digit is refused here, as are no digits and
  // a missing ';'. For &#x41; p stops at 5 and the length is 6.
  if (p >= rest.size() || rest[p] != u';' || p == first || p - first > 7) return false;
  // Only the low 16 bits are kept, and a zero result, as from &#0;, makes Unescape keep the '&' as
  // text.
  unit = static_cast<char16_t>(value & 0xFFFF);
  if (unit == 0) return false;
  length = p + 1;
  return true;
}

}  // namespace

std::u16string CXmlCursor::Escape(std::u16string_view text, bool quotes) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 10 + 7);
  for (const char16_t c : text) {
    switch (c) {
      case u'<': out += u"&lt;"; break;
      case u'&': out += u"&amp;"; break;
      case u'>': out += u"&gt;"; break;
      case u'\'': if (quotes) out += u"&apos;"; else out += c; break;
      case u'"': if (quotes) out += u"&quot;"; else out += c; break;
      default: out += c;
    }
  }
  return out;
}

std::u16string CXmlCursor::Unescape(std::u16string_view text) {
  // Without any '&' the text is copied whole; otherwise the part before the first '&' is appended
  // in one piece, and any '&' that does not start a reference stays literal.
  std::size_t amp = text.find(u'&');
  if (amp == std::u16string_view::npos) return std::u16string(text);
  std::u16string out;
  out.reserve(text.size());
  out.append(text.substr(0, amp));
  for (std::size_t i = amp; i < text.size(); ++i) {
    char16_t unit;
    std::size_t length;
    if (text[i] == u'&' && ReadReference(text, i, unit, length)) {
      out += unit;
      i += length - 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace zerrin
