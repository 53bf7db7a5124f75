#pragma once
// Colour reduction of true-colour pixels to a palette of at most 256 entries.

#include <cstdint>
#include <span>
#include <vector>

#include "export/gif_writer.h"

namespace zerrin::gif {

// The result of reducing one frame: a palette (1..maxColours entries, unpadded) and one
// palette index per input pixel, in the input's order.
struct Quantized {
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> indices;
};

// Octree quantizer of 8 levels (one level per bit of red, green and blue). Pixels are
// 0x00RRGGBB; the top byte is ignored. The tree holds every distinct colour with its pixel
// count; while it has more than `maxColours` leaves, nodes of the deepest level that still
// has mergeable nodes are folded into their averages, least-used first (ties: lower colour
// code first). A frame with at most `maxColours` distinct colours keeps them exactly. Every
// pixel then takes the index NearestColour gives it.
// REQUIRES: 1 <= maxColours <= 256. An empty input gives a one-entry black palette.
Quantized QuantizeOctree(std::span<const std::uint32_t> pixels, int maxColours = 256);

}  // namespace zerrin::gif
