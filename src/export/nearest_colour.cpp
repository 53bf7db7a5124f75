/*
 * Builds, once per palette, a copy of the entries sorted by green and a table from each green
 * value to its first sorted position. Each query then walks outward from the query's green in both
 * directions, stopping each way once the green difference alone exceeds the best squared distance
 * found.
 */
#include "export/nearest_colour.h"

#include <algorithm>
#include <climits>

namespace zerrin::gif {

namespace {

int Square(int v) { return v * v; }

}  // namespace

NearestColour::NearestColour(std::span<const Rgb> palette)
    : palette_(palette.begin(), palette.end()), firstOfGreen_(257, 0) {
  byGreen_.reserve(palette_.size());
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const Rgb& c = palette_[i];
    byGreen_.push_back({c.g, c.r, c.b, static_cast<std::uint8_t>(i)});
  }
  std::sort(byGreen_.begin(), byGreen_.end(), [](const Entry& a, const Entry& b) {
    return a.g != b.g ? a.g < b.g : a.index < b.index;
  });
  // After the sort, pos only moves forward, so one pass fills all 257 starts. A green with no
  // entry points at the next larger green, and entry 256 equals byGreen_.size().
  std::size_t pos = 0;
  for (int g = 0; g <= 256; ++g) {
    while (pos < byGreen_.size() && byGreen_[pos].g < g) ++pos;
    firstOfGreen_[static_cast<std::size_t>(g)] = static_cast<int>(pos);
  }
}

std::uint8_t NearestColour::Find(Rgb colour, int hint) const {
  int bestDistance = INT_MAX;
  int bestIndex = 256;
  // A valid hint seeds the best distance so the band walks stop sooner. An out-of-range hint is
  // ignored, and the first entry considered then replaces the INT_MAX and 256 start.
  if (hint >= 0 && static_cast<std::size_t>(hint) < palette_.size()) {
    const Rgb& h = palette_[static_cast<std::size_t>(hint)];
    bestDistance = Square(h.r - colour.r) + Square(h.g - colour.g) + Square(h.b - colour.b);
    bestIndex = hint;
  }
  const auto consider = [&](const Entry& e, int greenPart) {
    const int d = greenPart + Square(e.r - colour.r) + Square(e.b - colour.b);
    if (d < bestDistance || (d == bestDistance && e.index < bestIndex)) {
      bestDistance = d;
      bestIndex = e.index;
    }
  };
  // An entry whose green alone is farther than the best distance cannot win; one exactly as far
  // can still tie, and a tie goes to the lower index, so the bands stop only beyond it.
  const int start = firstOfGreen_[colour.g];
  const int n = static_cast<int>(byGreen_.size());
  // Example: for colour green 100 with best distance 50, the upward walk stops at green 108 (64 >
  // 50), while green 107 (49) is still considered.
  for (int i = start; i < n; ++i) {
    const int greenPart = Square(byGreen_[static_cast<std::size_t>(i)].g - colour.g);
    if (greenPart > bestDistance) break;
    consider(byGreen_[static_cast<std::size_t>(i)], greenPart);
  }
  for (int i = start - 1; i >= 0; --i) {
    const int greenPart = Square(byGreen_[static_cast<std::size_t>(i)].g - colour.g);
    if (greenPart > bestDistance) break;
    consider(byGreen_[static_cast<std::size_t>(i)], greenPart);
  }
  return static_cast<std::uint8_t>(bestIndex);
}

}  // namespace zerrin::gif
