/*
 * Converts between wide paths and on-disk bytes, and splits or joins paths at "/". PathToBytes
 * walks the string unit by unit: plain units and valid surrogate pairs become UTF-8, each escape
 * unit becomes its single byte (U+DCE9 gives 0xE9), and any other lone surrogate becomes U+FFFD.
 * The helpers below work on string views alone.
 */
#include "platform/path.h"

#include <cstdint>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscapedByte(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

}  // namespace

std::u16string PathFromBytes(std::string_view bytes) { return Utf8ToWideEscapingInvalid(bytes); }

std::string PathToBytes(std::u16string_view path) {
  // At most three bytes a unit (a pair of units makes four); written in place, then cut.
  std::string out(path.size() * 3, '\0');
  char* w = out.data();
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char16_t unit = path[i];
    if (unit < 0xD800 || unit > 0xDFFF) {
      w = WriteUtf8(w, unit);
    } else if (unit <= 0xDBFF && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) {
      // Units D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes.
      w = WriteUtf8(w, 0x10000 + ((unit - 0xD800u) << 10) + (path[i + 1] - 0xDC00u));
      ++i;
    } else if (IsEscapedByte(unit)) {
      *w++ = static_cast<char>(unit - kEscapeBase);
    } else {
      // Reached by a high surrogate without its pair or a low surrogate below U+DC80.
      w = WriteUtf8(w, 0xFFFD);
    }
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

std::u16string ReadableName(std::u16string_view name) {
  std::u16string out(name);
  for (char16_t& unit : out)
    if (IsEscapedByte(unit)) unit = u'\uFFFD';
  return out;
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
  if (folder.empty()) return std::u16string(name);
  std::u16string path(WithoutTrailingSeparator(folder));
  // WithoutTrailingSeparator keeps a lone "/", so the root joins as "/name" rather than "//name".
  if (path.back() != u'/') path += u'/';
  path += name;
  return path;
}

std::u16string FolderPath(std::u16string_view path) {
  std::u16string folder(WithoutTrailingSeparator(path));
  if (folder.empty() || folder.back() != u'/') folder.push_back(u'/');
  return folder;
}

std::u16string_view WithoutTrailingSeparator(std::u16string_view path) {
  while (path.size() > 1 && path.back() == u'/') path.remove_suffix(1);
  return path;
}

std::u16string_view ParentPath(std::u16string_view path) {
  const std::size_t slash = path.rfind(u'/');
  if (slash == std::u16string_view::npos) return {};
  // A name directly in the root has its slash at 0, so "/a" gives "/" rather than an empty parent.
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::u16string_view PathName(std::u16string_view path) {
  const std::size_t slash = path.rfind(u'/');
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string_view PathExtension(std::u16string_view path) {
  const std::u16string_view name = PathName(path);
  const std::size_t dot = name.rfind(u'.');
  // A dot at 0 marks a hidden name, so ".profile" has no extension; "a.tar.gz" gives ".gz".
  return dot == std::u16string_view::npos || dot == 0 ? std::u16string_view() : name.substr(dot);
}

}  // namespace zerrin
