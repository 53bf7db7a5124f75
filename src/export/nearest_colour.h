#pragma once
// Nearest palette entry for a colour, by squared distance in red, green and blue.

#include <cstdint>
#include <span>
#include <vector>

#include "export/gif_writer.h"

namespace zerrin::gif {

// Answers exactly what a scan of the palette from entry 0 answers when it keeps the first
// entry of smallest distance (so an exact match ends it): among the entries of smallest
// distance, the lowest index. The entries are kept sorted by green so that a query only looks
// at the band of greens that could still beat the best distance found.
// The palette is copied; it may hold duplicates. REQUIRES: a non-empty palette of at most
// 256 entries.
class NearestColour final {
 public:
  explicit NearestColour(std::span<const Rgb> palette);

  // `hint` is an index likely to be close (for example the colour's own octree leaf); it only
  // narrows the search and never changes the answer. -1: no hint.
  std::uint8_t Find(Rgb colour, int hint = -1) const;

 private:
  struct Entry {
    std::uint8_t g, r, b, index;
  };
  std::vector<Entry> byGreen_;    // sorted by green, then index
  std::vector<Rgb> palette_;
  std::vector<int> firstOfGreen_; // 257 entries: first position in byGreen_ with green >= g
};

}  // namespace zerrin::gif
