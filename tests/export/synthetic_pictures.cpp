/*
 * Builds deterministic test frames and scores colour reduction against them. PhotoLikeFrame paints
 * a sky gradient, a sun disc with glow, two hill layers and Gaussian noise on every channel.
 * PageLikeFrame fills the frame with paper, scatters grain specks, then draws character cells and
 * a seal over them. Both pack colours as 0x00RRGGBB through Pack. MeasureError then compares each
 * pixel's channels with the palette entry its index selects.
 */
#include "synthetic_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace zerrin::gif::testing {

namespace {

std::uint32_t Pack(double r, double g, double b) {
  // Clamping to 0..255 and adding 0.5 makes the cast round to nearest: 254.6 packs as 255 and -3
  // as 0.
  const auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5); };
  return c(r) << 16 | c(g) << 8 | c(b);
}

}  // namespace

Frame PhotoLikeFrame(int width, int height, int phase, unsigned seed) {
  Frame f;
  f.width = width;
  f.height = height;
  f.bitsPerPixel = 24;
  f.pixels.resize(static_cast<std::size_t>(width) * height);
  // Mixing phase into the seed gives each animation step its own noise, while the same arguments
  // always rebuild the same frame.
  std::mt19937 rng(seed * 7919u + static_cast<unsigned>(phase));
  std::normal_distribution<double> noise(0.0, 2.0);
  const double sunX = width * (0.25 + 0.05 * phase);
  const double sunY = height * 0.3;
  const double sunR = std::max(4.0, height * 0.12);
  for (int y = 0; y < height; ++y) {
    // A height of 1 would divide by zero, so v is fixed at 0 there; u below is guarded the same
    // way.
    const double v = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
    for (int x = 0; x < width; ++x) {
      const double u = width > 1 ? static_cast<double>(x) / (width - 1) : 0.0;
      // Sky: deep blue above to warm haze at the horizon.
      double r = 40 + 190 * v, g = 90 + 120 * v, b = 200 - 60 * v;
      const double d = std::hypot(x - sunX, y - sunY);
      // The 4 in the denominator makes the falloff a Gaussian with sigma 2*sunR: at d = 2*sunR the
      // glow is exp(-0.5), about 0.61.
      const double glow = std::exp(-d * d / (2 * sunR * sunR * 4));
      r += 120 * glow; g += 90 * glow; b += 20 * glow;
      // Inside the disc, a flat colour replaces both the sky and the glow.
      if (d < sunR) { r = 255; g = 236; b = 180; }
      // Two hill layers with a texture of their own.
      const double ridge1 = 0.62 + 0.08 * std::sin(u * 9 + phase * 0.2) + 0.03 * std::sin(u * 31);
      const double ridge2 = 0.78 + 0.05 * std::sin(u * 5 + 1.3 - phase * 0.1) + 0.02 * std::sin(u * 47);
      if (v > ridge1) {
        const double t = 0.5 + 0.5 * std::sin(x * 0.21 + y * 0.13) * std::sin(y * 0.07);
        r = 60 + 40 * t + 50 * (v - ridge1); g = 95 + 50 * t; b = 70 + 20 * t;
      }
      // v grows downward and this layer is painted last, so the lower ridge overwrites the upper
      // hills wherever both apply.
      if (v > ridge2) {
        const double t = 0.5 + 0.5 * std::sin(x * 0.5 + std::sin(y * 0.3) * 3);
        r = 35 + 30 * t; g = 60 + 45 * t + 60 * (v - ridge2); b = 30 + 15 * t;
      }
      f.pixels[static_cast<std::size_t>(y) * width + x] = Pack(r + noise(rng), g + noise(rng), b + noise(rng));
    }
  }
  return f;
}

Frame PageLikeFrame(int width, int height, std::uint32_t paper, std::uint32_t ink) {
  Frame f;
  f.width = width;
  f.height = height;
  f.bitsPerPixel = 24;
  f.pixels.assign(static_cast<std::size_t>(width) * height, paper);
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> grain(-12, 12);
  std::uniform_int_distribution<int> percent(0, 99);
  for (std::size_t i = 0; i < f.pixels.size(); ++i) {
    // Only values 0..3 of 0..99 pass, so about 4% of pixels become specks; the x%7 and y%5 terms
    // multiply their distinct shades.
    if (percent(rng) >= 4) continue;  // a few grain specks of many shades
    const int x = static_cast<int>(i % width);
    const int y = static_cast<int>(i / width);
    f.pixels[i] = Pack(((paper >> 16) & 0xFF) + grain(rng) + x % 7, ((paper >> 8) & 0xFF) + grain(rng),
                       (paper & 0xFF) + grain(rng) - y % 5);
  }
  // Character cells: blocks of strokes with a one-pixel soft edge.
  for (int cy = 8; cy + 16 < height; cy += 24) {
    for (int cx = 8; cx + 16 < width; cx += 20) {
      for (int y = cy; y < cy + 16; ++y) {
        for (int x = cx; x < cx + 16; ++x) {
          // Strokes fall on every fifth row and on column 2 of every six in a 16x16 cell. Cells
          // step 24 down and 20 across, which leaves paper between them.
          const bool stroke = (y - cy) % 5 == 0 || (x - cx) % 6 == 2;
          if (!stroke) continue;
          const bool edge = x == cx || y == cy || x == cx + 15 || y == cy + 15;
          // The cell's outer ring gets a fixed grey instead of ink.
          f.pixels[static_cast<std::size_t>(y) * width + x] = edge ? Pack(120, 110, 100) : ink;
        }
      }
    }
  }
  // A red seal in a corner.
  for (int y = height * 3 / 4; y < height * 3 / 4 + height / 8; ++y)
    for (int x = width * 3 / 4; x < width * 3 / 4 + width / 8; ++x)
      f.pixels[static_cast<std::size_t>(y) * width + x] = Pack(180 + (x % 3), 30, 30 + (y % 4));
  return f;
}

ColourError MeasureError(const Frame& original, const IndexedFrame& reduced) {
  ColourError e;
  double sum = 0, sumSq = 0;
  for (std::size_t i = 0; i < original.pixels.size(); ++i) {
    const std::uint32_t p = original.pixels[i];
    const Rgb& q = reduced.palette[reduced.indices[i]];
    const int d[3] = {static_cast<int>((p >> 16) & 0xFF) - q.r, static_cast<int>((p >> 8) & 0xFF) - q.g,
                      static_cast<int>(p & 0xFF) - q.b};
    for (int c : d) {
      sum += std::abs(c);
      sumSq += static_cast<double>(c) * c;
      e.worst = std::max(e.worst, std::abs(c));
    }
  }
  // n counts channels, not pixels, so a mean of 1.0 means each channel is off by one on average.
  const double n = 3.0 * static_cast<double>(original.pixels.size());
  e.mean = sum / n;
  e.rms = std::sqrt(sumSq / n);
  return e;
}

}  // namespace zerrin::gif::testing
