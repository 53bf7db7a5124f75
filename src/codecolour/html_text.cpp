/*
 * Escapes text and formats colours for the code page's HTML.
 */
#include "codecolour/html_text.h"

namespace zerrin {

void AppendHtmlText(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'\t':
      case u'\n':
      case u'\r': out += c; break;
      default:
        // Codes 0 to 31 other than tab, line feed and carriage return are dropped. Every unit from
        // 32 up, surrogates included, is copied unchanged.
        if (c >= 32) out += c;
    }
  }
}

std::u16string HtmlColour(std::int32_t colour) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  const auto value = static_cast<std::uint32_t>(colour);
  std::u16string hex;
  // The top byte is ignored. For example, 0x001E140A gives bytes 0a, 14, 1e in turn, so the result
  // is "0a141e".
  for (int shift : {0, 8, 16}) {
    const std::uint32_t byte = (value >> shift) & 0xFF;
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

}  // namespace zerrin
