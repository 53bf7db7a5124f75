/*
 * Turns outside text into names the library can store, and reads the library's naming rules back:
 * number prefixes, TXT and EPUB endings, book names and name parts limited in bytes. FitName is
 * the only place that measures names in UTF-8 bytes. SafeNamePart and ShortPieceFileName differ
 * only in whether refused characters are dropped before measuring.
 */
#include "library/library_names.h"

#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Refuses control characters below U+0020 (NUL included), DEL and the nine characters the header
// lists. '/' is among them, so a part built with dropRefused holds no separator.
bool RefusedInName(char16_t c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case u'\\': case u'/': case u':': case u'*': case u'?':
    case u'"': case u'<': case u'>': case u'|':
      return true;
    default:
      return false;
  }
}

std::u16string_view TrimTrailing(std::u16string_view s, std::u16string_view set) {
  while (!s.empty() && set.find(s.back()) != std::u16string_view::npos) s.remove_suffix(1);
  return s;
}

// Copies `text` up to `maxBytes` bytes on disk, never splitting a surrogate pair. A byte of a
// name that was not UTF-8 (U+DC80..U+DCFF, platform/path.h) stays, one byte on disk; other lone
// halves become U+FFFD so that the name and its form on disk agree.
std::u16string FitName(std::u16string_view text, std::size_t maxBytes, bool dropRefused) {
  std::u16string out;
  std::size_t bytes = 0;
  // Stops at the first character that no longer fits instead of skipping it. With maxBytes 5,
  // "ab中文" counts a 1 + b 1 + 中 3 = 5 bytes; 文 would make 8, so the result is "ab中".
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (dropRefused && RefusedInName(c)) continue;
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      if (bytes + 4 > maxBytes) break;
      out.push_back(c);
      out.push_back(text[++i]);
      bytes += 4;
      continue;
    }
    const bool escapedByte = c >= 0xDC80 && c <= 0xDCFF;
    if (!escapedByte && (IsHighSurrogate(c) || IsLowSurrogate(c))) c = u'\uFFFD';  // no file name form
    // Escaped bytes and code units below U+0080 count one byte, those below U+0800 two, and the
    // rest (U+FFFD included) three. Surrogate pairs were already counted as four above.
    const std::size_t size = c < 0x80 || escapedByte ? 1 : c < 0x800 ? 2 : 3;
    if (bytes + size > maxBytes) break;
    out.push_back(c);
    bytes += size;
  }
  return out;
}

}  // namespace

NumberedName SplitNumberPrefix(std::u16string_view name) {
  const std::size_t bar = name.find(u'_');
  // Only the first "_" is looked at. "_abc" stays whole with number -1, and "12_3_x" gives number
  // 12 and display "3_x".
  if (bar == std::u16string_view::npos || bar == 0) return {-1, std::u16string(name)};
  for (std::size_t i = 0; i < bar; ++i)
    if (!IsDigit(name[i])) return {-1, std::u16string(name)};
  return {WideToInt(name.substr(0, bar)), std::u16string(name.substr(bar + 1))};
}

std::u16string StoredName(const NumberedName& name) {
  if (name.number < 0) return name.display;
  return Format(u"%04d_", name.number) + name.display;
}

bool IsTxtFileName(std::u16string_view path) {
  constexpr std::u16string_view kTxt = u".txt";
  return path.size() >= kTxt.size() && AsciiLower(path.substr(path.size() - kTxt.size())) == kTxt;
}

bool IsEpubFileName(std::u16string_view path) {
  constexpr std::u16string_view kEpub = u".epub";
  return path.size() >= kEpub.size() && AsciiLower(path.substr(path.size() - kEpub.size())) == kEpub;
}

std::u16string BookNameOfFile(std::u16string_view path) {
  const std::u16string_view file = PathName(path);
  std::u16string_view name = file;
  if (IsTxtFileName(name) || IsEpubFileName(name)) {
    name.remove_suffix(IsTxtFileName(name) ? 4 : 5);
    // The dots right before the ending go too: "a..txt" loses ".txt" and then "." to give "a".
    // ".txt" leaves nothing and falls back to the whole file name below.
    name = TrimTrailing(name, u".");
  }
  return std::u16string(name.empty() ? file : name);
}

std::u16string SafeNamePart(std::u16string_view text, std::size_t maxBytes) {
  return FitName(text, maxBytes, true);
}

std::u16string ShortPieceFileName(std::u16string_view bookName) {
  constexpr std::u16string_view kExtension = u".xml";
  // The book name is already a file's name here; it only has to leave room for the extension.
  return FitName(bookName, kMaxNameBytes - kExtension.size(), false) + std::u16string(kExtension);
}

bool IsPlainName(std::u16string_view name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  for (char16_t c : name)
    if (c == u'/' || c == 0) return false;
  return true;
}

bool ContainsNoCase(std::u16string_view name, std::u16string_view needle) {
  return AsciiLower(name).find(AsciiLower(needle)) != std::u16string::npos;
}

}  // namespace zerrin
