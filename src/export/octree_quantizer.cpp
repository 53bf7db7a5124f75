#include "export/octree_quantizer.h"

#include <algorithm>
#include <array>

#include "export/nearest_colour.h"

namespace zerrin::gif {

namespace {

// The octree is kept implicitly: a colour's path from the root is its "octree code", the bits
// of red, green and blue interleaved from the most significant down (three bits per level, red
// highest). Sorting colours by that code puts every subtree in one contiguous run, so a node at
// level L is the run of codes sharing their top 3 * L bits, and folding a node is collapsing
// its run into one entry.
constexpr std::array<std::uint32_t, 256> MakeSpread() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t v = 0; v < 256; ++v) {
    std::uint32_t s = 0;
    for (int bit = 0; bit < 8; ++bit) s |= ((v >> bit) & 1u) << (3 * bit);
    t[v] = s;
  }
  return t;
}
constexpr std::array<std::uint32_t, 256> kSpread = MakeSpread();

std::uint32_t OctreeCode(std::uint32_t rgb) {
  return kSpread[(rgb >> 16) & 0xFF] << 2 | kSpread[(rgb >> 8) & 0xFF] << 1 | kSpread[rgb & 0xFF];
}

Rgb ToRgb(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

// Stable LSD radix sort of (code << 32 | position) on the three bytes of the 24-bit code.
// Positions start ascending, so equal codes keep their pixels in order.
void SortByCode(std::vector<std::uint64_t>& items) {
  std::vector<std::uint64_t> scratch(items.size());
  for (int byte = 0; byte < 3; ++byte) {
    const int shift = 32 + 8 * byte;
    std::array<std::size_t, 257> start{};
    for (std::uint64_t v : items) ++start[((v >> shift) & 0xFF) + 1];
    // A byte that is the same in every item leaves the order as it is.
    if (std::find(start.begin() + 1, start.end(), items.size()) != start.end()) continue;
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    for (std::uint64_t v : items) scratch[start[(v >> shift) & 0xFF]++] = v;
    items.swap(scratch);
  }
}

struct Leaf {
  std::uint32_t code = 0;  // octree code with the bits below the leaf's level cleared
  int level = 8;
  std::uint64_t count = 0, sumR = 0, sumG = 0, sumB = 0;
};

// Folds nodes, deepest level first, until at most maxColours leaves remain.
void Reduce(std::vector<Leaf>& leaves, std::size_t maxColours) {
  struct Group {
    std::size_t begin, end;
    std::uint64_t count;
  };
  std::vector<Group> groups;
  std::vector<Leaf> next;
  for (int level = 7; level >= 0 && leaves.size() > maxColours; --level) {
    const int shift = 3 * (8 - level);
    groups.clear();
    for (std::size_t i = 0; i < leaves.size();) {
      std::size_t j = i;
      std::uint64_t count = 0;
      const std::uint32_t node = leaves[i].code >> shift;
      for (; j < leaves.size() && leaves[j].code >> shift == node; ++j) count += leaves[j].count;
      // A node with a single leaf below it would fold into the same colour: nothing to gain.
      if (j - i >= 2) groups.push_back({i, j, count});
      i = j;
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.count < b.count; });
    std::size_t remaining = leaves.size();
    std::size_t chosen = 0;
    while (chosen < groups.size() && remaining > maxColours) {
      remaining -= groups[chosen].end - groups[chosen].begin - 1;
      ++chosen;
    }
    groups.resize(chosen);
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return a.begin < b.begin; });
    next.clear();
    next.reserve(remaining);
    std::size_t g = 0;
    for (std::size_t i = 0; i < leaves.size();) {
      if (g < groups.size() && groups[g].begin == i) {
        Leaf folded;
        folded.code = (leaves[i].code >> shift) << shift;
        folded.level = level;
        for (std::size_t k = i; k < groups[g].end; ++k) {
          folded.count += leaves[k].count;
          folded.sumR += leaves[k].sumR;
          folded.sumG += leaves[k].sumG;
          folded.sumB += leaves[k].sumB;
        }
        next.push_back(folded);
        i = groups[g].end;
        ++g;
      } else {
        next.push_back(leaves[i]);
        ++i;
      }
    }
    leaves.swap(next);
  }
}

// True when the colour with octree code `code` lies in the leaf's subtree.
bool Covers(const Leaf& leaf, std::uint32_t code) {
  const int shift = 3 * (8 - leaf.level);
  return code >> shift == leaf.code >> shift;
}

std::uint8_t Average(std::uint64_t sum, std::uint64_t count) {
  return static_cast<std::uint8_t>((sum + count / 2) / count);
}

}  // namespace

Quantized QuantizeOctree(std::span<const std::uint32_t> pixels, int maxColours) {
  Quantized out;
  if (pixels.empty()) {
    out.palette.push_back(Rgb{});
    return out;
  }
  const std::size_t n = pixels.size();
  std::vector<std::uint64_t> items(n);
  for (std::size_t i = 0; i < n; ++i)
    items[i] = static_cast<std::uint64_t>(OctreeCode(pixels[i])) << 32 | i;
  SortByCode(items);

  // Distinct colours in code order, with where their pixels start in `items`.
  std::vector<std::size_t> runStart;
  std::vector<Leaf> leaves;
  for (std::size_t i = 0; i < n;) {
    const std::uint64_t code = items[i] >> 32;
    std::size_t j = i + 1;
    while (j < n && items[j] >> 32 == code) ++j;
    const Rgb c = ToRgb(pixels[items[i] & 0xFFFFFFFFu]);
    const std::uint64_t count = j - i;
    leaves.push_back({static_cast<std::uint32_t>(code), 8, count, c.r * count, c.g * count,
                      c.b * count});
    runStart.push_back(i);
    i = j;
  }
  runStart.push_back(n);
  const std::size_t distinct = leaves.size();
  std::vector<Rgb> distinctColour(distinct);
  for (std::size_t d = 0; d < distinct; ++d)
    distinctColour[d] = ToRgb(pixels[items[runStart[d]] & 0xFFFFFFFFu]);

  Reduce(leaves, static_cast<std::size_t>(std::clamp(maxColours, 1, 256)));

  out.palette.reserve(leaves.size());
  for (const Leaf& leaf : leaves)
    out.palette.push_back({Average(leaf.sumR, leaf.count), Average(leaf.sumG, leaf.count),
                           Average(leaf.sumB, leaf.count)});

  // Map each distinct colour once, then hand its index to every pixel of that colour. Leaves
  // and distinct colours are both in code order, so each colour's own leaf is found walking.
  const NearestColour nearest(out.palette);
  out.indices.resize(n);
  std::size_t leaf = 0;
  for (std::size_t d = 0; d < distinct; ++d) {
    const std::uint32_t code = static_cast<std::uint32_t>(items[runStart[d]] >> 32);
    while (leaf + 1 < leaves.size() && !Covers(leaves[leaf], code)) ++leaf;
    const std::uint8_t index = nearest.Find(distinctColour[d], static_cast<int>(leaf));
    for (std::size_t k = runStart[d]; k < runStart[d + 1]; ++k)
      out.indices[items[k] & 0xFFFFFFFFu] = index;
  }
  return out;
}

}  // namespace zerrin::gif
