#pragma once
// Whether a long text holds a short one, fast: the search runs over the bytes (the C library's
// substring search) and takes only matches that start on a code unit.

#include <string_view>

namespace zerrin {

bool ContainsCodeUnits(std::u16string_view haystack, std::u16string_view needle);

}  // namespace zerrin
