/*
 * Turns a frame into palette indices for GIF output. Indexed depths are checked and copied as they
 * are, and true-colour depths go through the octree quantizer with up to 256 colours. Any other
 * depth, or a size mismatch, returns false.
 */
#include <algorithm>

#include "export/gif_writer.h"
#include "export/octree_quantizer.h"

namespace zerrin::gif {

namespace {

constexpr int kMaxSide = 65535;  // GIF sizes are 16-bit

bool IsIndexedDepth(int bits) { return bits == 1 || bits == 4 || bits == 8; }
bool IsTrueColourDepth(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

}  // namespace

bool ReduceColours(const Frame& frame, IndexedFrame& out) {
  if (frame.width < 1 || frame.height < 1 || frame.width > kMaxSide || frame.height > kMaxSide)
    return false;
  // Both sides are at most 65535, so the pixel count, at most 4294836225, fits even a 32-bit
  // size_t.
  const std::size_t count = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
  IndexedFrame result;
  result.width = frame.width;
  result.height = frame.height;
  if (IsIndexedDepth(frame.bitsPerPixel)) {
    // Example: 4 bits per pixel allows a palette of 1 to 16 entries.
    const std::size_t tableSize = std::size_t{1} << frame.bitsPerPixel;
    if (frame.indices.size() != count || frame.palette.empty() || frame.palette.size() > tableSize)
      return false;
    // An index past the frame's own table would name a colour the bitmap never gave.
    const auto limit = frame.palette.size();
    if (std::any_of(frame.indices.begin(), frame.indices.end(),
                    [limit](std::uint8_t i) { return i >= limit; }))
      return false;
    result.indices = frame.indices;
    std::copy(frame.palette.begin(), frame.palette.end(), result.palette.begin());
    result.colourCount = static_cast<int>(frame.palette.size());
  } else if (IsTrueColourDepth(frame.bitsPerPixel)) {
    if (frame.pixels.size() != count) return false;
    Quantized q = QuantizeOctree(frame.pixels);
    result.indices = std::move(q.indices);
    std::copy(q.palette.begin(), q.palette.end(), result.palette.begin());
    result.colourCount = static_cast<int>(q.palette.size());
  } else {
    return false;
  }
  // result is built apart and moved in only on success, so out keeps its earlier content on every
  // false return.
  out = std::move(result);
  return true;
}

}  // namespace zerrin::gif
