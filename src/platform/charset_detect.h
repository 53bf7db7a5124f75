#pragma once
// Guessing the encoding of text that carries no byte-order mark, with a statistical detector.

#include <string>
#include <string_view>

namespace zerrin {

// The detector's name for the encoding of `bytes` in upper case ("BIG5", "GB18030", "UTF-8",
// "EUC-TW", …), or "" when it has no answer. Only the first kDetectSampleBytes are examined: a
// novel's opening chapters decide as well as the whole book, at a fraction of the cost.
// Thread-safe: each call uses a detector of its own.
inline constexpr std::size_t kDetectSampleBytes = std::size_t{1} << 16;
std::string DetectCharset(std::string_view bytes);

}  // namespace zerrin
