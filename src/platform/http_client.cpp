/*
 * Looks up response headers by name, ignoring the case of ASCII letters only.
 */
#include "platform/http_client.h"

#include <algorithm>

namespace zerrin {
namespace {
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // Comparing lengths first avoids reading past `name`; the first match wins.
    if (key.size() == name.size() &&
        std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) { return FoldAscii(a) == FoldAscii(b); }))
      return value;
  }
  return {};
}

}  // namespace zerrin
