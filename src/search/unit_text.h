#pragma once
// A chapter's units as the search reads them: their texts end to end and each one's length in
// code units, viewed where they lie (a chapter just read, or a record of the search cache).

#include <cstdint>
#include <span>
#include <string_view>

namespace zerrin {

struct UnitText {
  std::u16string_view text;
  std::span<const std::uint32_t> lengths;

  // Calls `visit` with each unit in turn.
  template <class Visit>
  void ForEach(Visit visit) const {
    std::size_t at = 0;
    for (const std::uint32_t length : lengths) {
      visit(text.substr(at, length));
      at += length;
    }
  }
};

}  // namespace zerrin
