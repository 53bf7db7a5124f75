#pragma once
// Decoding a whole file's bytes, however large, with little memory beside the bytes and the
// finished text: the text's code units are counted first, its buffer is sized once, and the bytes
// are converted in slices cut where no character of the code page is split.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace zerrin {

// The code units decoding `bytes` in `page` gives. Exact for well-formed text; for damaged text a
// close estimate (the decoder may then grow the buffer once).
std::size_t CountDecodedUnits(std::string_view bytes, CodePage page);

// REQUIRES: pos < want < bytes.size(). A cut in (pos, want] that no multi-byte sequence of `page`
// crosses, as close to `want` as the page allows; `want` itself when no safe cut is found (damaged
// text: the decoder then sees two damaged halves instead of one damaged sequence).
std::size_t SliceCut(std::string_view bytes, std::size_t pos, std::size_t want, CodePage page);

// The text of `bytes` in `page`: what DecodeText gives, except that lone surrogates of a UTF-16
// text become U+FFFD as every other kind of damage does. Never throws on bad input.
std::u16string DecodeWholeText(std::string_view bytes, CodePage page);

}  // namespace zerrin
