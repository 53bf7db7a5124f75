/*
 * Reports whether a UTF-16 text holds another as a run of whole code units, using the C library's
 * byte search and skipping hits that start mid-unit.
 */
#include "search/code_unit_find.h"

#include <cstdint>
#include <cstring>

namespace zerrin {

bool ContainsCodeUnits(std::u16string_view haystack, std::u16string_view needle) {
  if (needle.empty()) return true;
  if (needle.size() > haystack.size()) return false;
  const char* const begin = reinterpret_cast<const char*>(haystack.data());
  const char* const end = begin + haystack.size() * 2;
  const std::size_t needleBytes = needle.size() * 2;
  for (const char* from = begin; from < end;) {
    const void* hit = ::memmem(from, static_cast<std::size_t>(end - from), needle.data(), needleBytes);
    if (!hit) return false;
    const char* at = static_cast<const char*>(hit);
    // An even byte offset starts on a code unit; an odd one straddles two, so the search resumes
    // one byte later.
    if ((at - begin) % 2 == 0) return true;
    from = at + 1;  // a match across two code units
  }
  return false;
}

}  // namespace zerrin
