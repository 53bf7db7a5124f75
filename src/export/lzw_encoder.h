#pragma once
// The LZW-compressed image data of one GIF frame.

#include <cstdint>
#include <span>
#include <string>

namespace zerrin::gif {

// Appends the table-based image data for `indices`: the minimum code size byte, the codes in
// data sub-blocks of at most 255 bytes each, and the zero-length block that ends them.
// The code stream opens with a clear code, grows its code width from minCodeSize + 1 up to 12
// bits as the table fills and ends with the end-of-information code. A full table of 4096 codes
// is either cleared at once or kept (adding no more strings, as decoders then do too) and
// cleared later, whichever the pixels code smaller with.
// REQUIRES: 2 <= minCodeSize <= 8 and every index < 2^minCodeSize.
void AppendLzwImageData(std::span<const std::uint8_t> indices, int minCodeSize, std::string& out);

// The bits of a code stream for `indices` whose table is cleared each time it is full: a quick
// measure for comparing ways of storing the same picture. Same REQUIRES.
std::uint64_t LzwCodeBits(std::span<const std::uint8_t> indices, int minCodeSize);

}  // namespace zerrin::gif
