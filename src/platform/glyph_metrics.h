#pragma once
// The advances of a face's Latin glyphs as the drawing surface sets them: typeset rows place
// Western words by them, so the letters the page draws sit where the layout put them. A port:
// the Qt implementation (qt_canvas.h) measures the installed faces; tests hand in a table.

#include <array>
#include <string_view>

namespace zerrin {

// Advances of U+0020..U+024F, per pixel of the cell size the face is drawn in.
struct LatinAdvances {
  static constexpr char16_t kFirst = 0x20;
  static constexpr char16_t kEnd = 0x250;
  std::array<float, kEnd - kFirst> em{};
  bool operator==(const LatinAdvances&) const = default;
};

class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  // The Latin advances of `face` drawn in cells of `cellSize` pixels. Measured once for each
  // face and size; the table lives as long as this object.
  virtual const LatinAdvances& Latin(std::u16string_view face, int cellSize) = 0;
};

}  // namespace zerrin
