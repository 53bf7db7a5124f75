/*
 * Turns the user's server setting into an UpdateSource and builds the update list and package
 * addresses from it. The server is normalised once here (scheme added, trailing slashes dropped),
 * so UpdateListUrl and PackageUrl only append paths to it.
 */
#include "update/update_source.h"

#include "platform/wide_string.h"

namespace zerrin {
namespace {

// Spaces and tabs go from both ends, carriage returns only from the end.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r')) text.remove_suffix(1);
  return text;
}

// Only the text is lowered, so `prefix` must already be lower case.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && AsciiLower(text.substr(0, prefix.size())) == prefix;
}

// Letters, digits and "-._~" pass through; every other byte becomes "%" and two upper-case hex
// digits, so a space gives "%20" and each byte of a multi-byte UTF-8 character is encoded on its
// own.
std::string PercentEncoded(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : utf8) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

Result<UpdateSource> MakeUpdateSource(std::u16string_view server, std::u16string_view caFile) {
  std::u16string_view text = Trimmed(server);
  if (text.empty()) return MakeError(ErrorCode::Unavailable, kNoUpdateSource);
  std::u16string address;
  if (StartsWithNoCase(text, u"https://") || StartsWithNoCase(text, u"http://")) {
    address = std::u16string(text);
  } else if (text.find(u"://") != std::u16string_view::npos) {
    return MakeError(ErrorCode::InvalidArgument, u"更新服务器的地址只能以 https:// 或 http:// 开头：" + std::u16string(text));
  } else {
    address = u"https://" + std::u16string(text);
  }
  while (address.ends_with(u'/')) address.pop_back();
  return UpdateSource{WideToUtf8(address), std::u16string(Trimmed(caFile))};
}

std::string UpdateListUrl(const UpdateSource& source) { return source.server + "/down/Ombrel/TempUpdate.txt"; }

std::string PackageUrl(const UpdateSource& source, std::u16string_view packagePath) {
  // Either separator ends a folder: "pkg\a b.zip" gives "<server>/down/a%20b.zip"; a path with
  // neither is used whole.
  const std::size_t slash = packagePath.find_last_of(u"\\/");
  const std::u16string_view name = slash == std::u16string_view::npos ? packagePath : packagePath.substr(slash + 1);
  return source.server + "/down/" + PercentEncoded(WideToUtf8(name));
}

}  // namespace zerrin
