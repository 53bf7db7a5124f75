/*
 * Turns names from outside the program into checked relative paths. SafeRelativePath normalises a
 * name and refuses unsafe ones, ProtectedTarget refuses paths that would touch the program's own
 * files, and ZipEntryName decodes archive entry names before they are checked.
 */
#include "update/package_path.h"

#include "platform/code_page.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

constexpr std::size_t kMaxComponentBytes = 255;

Error Unsafe(std::u16string_view name) {
  return MakeError(ErrorCode::Refused, u"路径不安全，已拒绝：" + std::u16string(name));
}

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

}  // namespace

Result<std::u16string> SafeRelativePath(std::u16string_view name) {
  if (name.empty() || IsSeparator(name.front())) return Unsafe(name);
  for (char16_t c : name) {
    if (c < 0x20 || c == 0x7F || c == u':') return Unsafe(name);
  }
  std::u16string out;
  std::size_t start = 0;
  // Running up to start == size takes the part after the last separator, so a trailing separator
  // yields an empty part and is refused; e.g. "a\b" gives "a/b", while "a//b" and "a/" are
  // refused.
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::u16string_view part = name.substr(start, end - start);
    // The limit counts UTF-8 bytes, so a component of 100 Chinese characters (300 bytes) is
    // refused.
    if (part.empty() || part == u"." || part == u".." || WideToUtf8(part).size() > kMaxComponentBytes)
      return Unsafe(name);
    if (!out.empty()) out += u'/';
    out += part;
    start = end + 1;
  }
  return out;
}

std::u16string ProtectedTarget(std::u16string_view relative) {
  struct Protected {
    std::u16string_view path;  // lower case; a folder protects everything below it
    std::u16string_view what;
  };
  static constexpr Protected kProtected[] = {
      {u"zerrin", u"程序本身"},
      {u"zerrin-desktop", u"程序本身"},
      {u"control/preset.ini", u"设置文件（含最近打开的目录）"},
      {u"control/color.xml", u"颜色文件"},
      {u"control/bookmark.txt", u"书签"},
      {u"control/searchcache", u"搜索缓存"},
      {u"control/tempupdate.txt", u"更新列表"},
      {u"藏书库", u"藏书库"},
  };
  const std::u16string lower = AsciiLower(relative);
  for (const Protected& p : kProtected) {
    // Matching the whole name, or a prefix followed by "/", protects "control/searchcache/x" but
    // not "control/preset.ini.bak"; with the folding, "Control/Bookmark.txt" is caught too.
    if (lower == p.path || (lower.starts_with(p.path) && lower[p.path.size()] == u'/'))
      return u"更新包不能改写" + std::u16string(p.what) + u"，已拒绝：" + std::u16string(relative);
  }
  return {};
}

std::u16string ZipEntryName(std::string_view stored, bool markedUtf8) {
  if (markedUtf8 || IsValidUtf8(stored)) return Utf8ToWide(stored);
  return DecodeText(stored, CodePage::Ansi);
}

}  // namespace zerrin
