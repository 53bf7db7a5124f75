/*
 * Two text helpers shared by the EPUB writer and reader. XmlText filters a UTF-16 string down to
 * the characters XML allows, escapes markup and converts it to UTF-8. ResolveHref turns a
 * document-relative link into a normalised archive entry name, or into an empty string when the
 * link cannot name an entry.
 */
#include "library/epub_book.h"

#include <vector>

#include "platform/wide_string.h"

namespace zerrin::epub {
namespace {

// Called with single UTF-16 units after XmlText has copied valid surrogate pairs, so any surrogate
// reaching it is unpaired and rejected.
bool AllowedInXml(char32_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return c != 0xFFFE && c != 0xFFFF;
}

// -1 marks a non-hex digit, so ResolveHref keeps a malformed escape such as "%zz" as literal text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string XmlText(std::u16string_view text, bool quotes) {
  std::u16string clean;
  clean.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      clean += c;
      clean += text[++i];
      continue;
    }
    if (!AllowedInXml(c)) continue;
    switch (c) {
      case u'&': clean += u"&amp;"; break;
      case u'<': clean += u"&lt;"; break;
      case u'>': clean += u"&gt;"; break;
      case u'"': clean += quotes ? u"&quot;" : u"\""; break;
      case u'\'': clean += quotes ? u"&apos;" : u"'"; break;
      default: clean += c;
    }
  }
  return WideToUtf8(clean);
}

std::string ResolveHref(std::string_view folder, std::string_view href) {
  // Example: folder "OEBPS/text/", href "../img/a%20b.png#x" becomes "../img/a b.png", joined as
  // "OEBPS/text/../img/a b.png", folded to "OEBPS/img/a b.png".
  const std::size_t cut = href.find_first_of("#?");
  if (cut != std::string_view::npos) href = href.substr(0, cut);
  if (href.empty() || href.front() == '/') return {};
  const std::size_t colon = href.find(':');
  // A colon before the first slash, or a colon with no slash at all, is taken as a scheme; "a/b:c"
  // stays a path.
  if (colon != std::string_view::npos && href.find('/') > colon) return {};  // a scheme
  std::string decoded;
  for (std::size_t i = 0; i < href.size(); ++i) {
    if (href[i] == '%' && i + 2 < href.size() && HexValue(href[i + 1]) >= 0 && HexValue(href[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(href[i + 1]) * 16 + HexValue(href[i + 2]));
      i += 2;
    } else {
      decoded += href[i];
    }
  }
  if (decoded.find('\0') != std::string::npos || decoded.find('\\') != std::string::npos) return {};
  std::vector<std::string> parts;
  const std::string whole = std::string(folder) + decoded;
  std::size_t start = 0;
  while (start <= whole.size()) {
    std::size_t end = whole.find('/', start);
    if (end == std::string::npos) end = whole.size();
    const std::string part = whole.substr(start, end - start);
    if (part == "..") {
      // A ".." with nothing left to drop would climb above the root, as folder "OEBPS/" with
      // "../../x" does.
      if (parts.empty()) return {};
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string name;
  for (const std::string& part : parts) name += (name.empty() ? "" : "/") + part;
  return name;
}

}  // namespace zerrin::epub
