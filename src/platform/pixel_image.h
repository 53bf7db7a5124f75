#pragma once
// A true-colour picture in memory: what the page is drawn into for export, what a bitmap file
// holds and what a picture file decodes to. Plain data, no Qt.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zerrin {

struct PixelImage {
  int width = 0;
  int height = 0;
  // 0x00RRGGBB, row-major, top row first; width * height of them.
  std::vector<std::uint32_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  bool valid() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  friend bool operator==(const PixelImage&, const PixelImage&) = default;
};

}  // namespace zerrin
