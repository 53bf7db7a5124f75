#pragma once
// Input helpers for the document fuzzers.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zerrin::fuzz {

// The bytes as UTF-16LE code units (an odd last byte is dropped): every code unit is reachable.
inline std::u16string Utf16(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  return text;
}

[[noreturn]] inline void Fail(const char* what) {
  __builtin_fprintf(stderr, "fuzz invariant broken: %s\n", what);
  __builtin_trap();
}

}  // namespace zerrin::fuzz
