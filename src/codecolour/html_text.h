#pragma once
// Text and colours as the code page writes them.

#include <cstdint>
#include <string>
#include <string_view>

namespace zerrin {

// Appends `text` as XHTML character data: "&" as "&amp;", "<" as "&lt;", ">" as "&gt;", and the
// control characters that XML does not allow (every code below 32 except tab, line feed and
// carriage return) left out. Everything else is copied.
void AppendHtmlText(std::u16string& out, std::u16string_view text);

// A 0x00BBGGRR colour as six lower-case hexadecimal digits red, green, blue ("%02x%02x%02x").
std::u16string HtmlColour(std::int32_t colour);

}  // namespace zerrin
