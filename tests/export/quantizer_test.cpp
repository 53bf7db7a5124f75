// Colour reduction: the octree palette, the nearest-colour mapping and the error they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "export/gif_writer.h"
#include "export/nearest_colour.h"
#include "export/octree_quantizer.h"
#include "synthetic_pictures.h"

namespace zerrin::gif {
namespace {

using testing::MeasureError;

int Distance(Rgb a, Rgb b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// The mapping as written down: scan from entry 0, keep the first smallest distance.
std::uint8_t ScanForNearest(const std::vector<Rgb>& palette, Rgb c) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < palette.size(); ++i)
    if (Distance(palette[i], c) < Distance(palette[best], c)) best = i;
  return static_cast<std::uint8_t>(best);
}

Rgb ToRgb(std::uint32_t p) {
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

// Palettes with duplicates, ties and clusters, queried with and without hints.
TEST(NearestColour, AgreesWithAPlainScanIncludingTies) {
  std::mt19937 rng(3);
  for (int round = 0; round < 200; ++round) {
    const int size = 1 + static_cast<int>(rng() % 256);
    // Coarse channels make equal distances and duplicate entries common.
    const int step = round % 2 ? 1 : 64;
    std::vector<Rgb> palette(static_cast<std::size_t>(size));
    for (auto& c : palette)
      c = {static_cast<std::uint8_t>(rng() % 256 / step * step), static_cast<std::uint8_t>(rng() % 256 / step * step),
           static_cast<std::uint8_t>(rng() % 256 / step * step)};
    const NearestColour nearest(palette);
    for (int q = 0; q < 200; ++q) {
      const Rgb c = ToRgb(rng());
      const int hint = q % 3 == 0 ? -1 : static_cast<int>(rng() % static_cast<unsigned>(size + 5));
      ASSERT_EQ(nearest.Find(c, hint), ScanForNearest(palette, c))
          << "round " << round << " size " << size << " hint " << hint;
    }
  }
}

TEST(OctreeQuantizer, EveryPixelTakesTheNearestPaletteEntry) {
  const Frame photo = testing::PhotoLikeFrame(160, 120, 0, 9);
  const Quantized q = QuantizeOctree(photo.pixels);
  ASSERT_LE(q.palette.size(), 256u);
  ASSERT_EQ(q.indices.size(), photo.pixels.size());
  for (std::size_t i = 0; i < photo.pixels.size(); ++i)
    ASSERT_EQ(q.indices[i], ScanForNearest(q.palette, ToRgb(photo.pixels[i]))) << "pixel " << i;
}

// Colour counts around the palette's size: up to 256 stay exact, more are reduced.
TEST(OctreeQuantizer, KeepsUpTo256ColoursExactlyAndReducesMore) {
  struct Case {
    int colours;
    bool exact;
  };
  for (const Case c : {Case{1, true}, Case{255, true}, Case{256, true}, Case{257, false}, Case{5000, false}}) {
    SCOPED_TRACE(c.colours);
    std::vector<std::uint32_t> pixels;
    // Colours spread along a curve so that neighbours are close, as in real pictures.
    for (int i = 0; i < c.colours; ++i)
      pixels.push_back(static_cast<std::uint32_t>((i * 37) % 256) << 16 | static_cast<std::uint32_t>(i % 256) << 8 |
                       static_cast<std::uint32_t>((i / 256) * 13 % 256));
    const Quantized q = QuantizeOctree(pixels);
    ASSERT_LE(q.palette.size(), 256u);
    std::size_t exactPixels = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) exactPixels += q.palette[q.indices[i]] == ToRgb(pixels[i]);
    if (c.exact) {
      EXPECT_EQ(q.palette.size(), static_cast<std::size_t>(c.colours));
      EXPECT_EQ(exactPixels, pixels.size());
    } else {
      EXPECT_GE(q.palette.size(), 249u);  // folding a node removes at most 7 leaves too many
      EXPECT_LT(exactPixels, pixels.size());
    }
  }
}

TEST(OctreeQuantizer, SmallerPalettesAverageTheirColours) {
  const Frame photo = testing::PhotoLikeFrame(64, 48, 2, 4);
  // One colour: the whole frame folds into the root, the frame's mean colour.
  double sum[3] = {0, 0, 0};
  for (std::uint32_t p : photo.pixels) {
    sum[0] += (p >> 16) & 0xFF;
    sum[1] += (p >> 8) & 0xFF;
    sum[2] += p & 0xFF;
  }
  const double n = static_cast<double>(photo.pixels.size());
  const Quantized one = QuantizeOctree(photo.pixels, 1);
  ASSERT_EQ(one.palette.size(), 1u);
  EXPECT_NEAR(one.palette[0].r, sum[0] / n, 0.5);
  EXPECT_NEAR(one.palette[0].g, sum[1] / n, 0.5);
  EXPECT_NEAR(one.palette[0].b, sum[2] / n, 0.5);
  // Fewer colours can only lose detail.
  double previous = 0;
  for (int colours : {256, 64, 16, 4}) {
    const Quantized q = QuantizeOctree(photo.pixels, colours);
    ASSERT_GE(q.palette.size(), 1u);
    ASSERT_LE(q.palette.size(), static_cast<std::size_t>(colours));
    IndexedFrame f;
    f.indices = q.indices;
    std::copy(q.palette.begin(), q.palette.end(), f.palette.begin());
    const double mean = MeasureError(photo, f).mean;
    EXPECT_GE(mean, previous) << colours;
    previous = mean;
  }
}

// A page of text: paper and ink must come through untouched, however many rare shades the
// grain adds, because the least-used colours are folded first.
TEST(OctreeQuantizer, TheDominantColoursOfAPageSurviveExactly) {
  const std::uint32_t paper = 0xF3E9D2, ink = 0x1C1C24;
  const Frame page = testing::PageLikeFrame(600, 400, paper, ink);
  IndexedFrame out;
  ASSERT_TRUE(ReduceColours(page, out));
  for (std::size_t i = 0; i < page.pixels.size(); ++i) {
    if (page.pixels[i] != paper && page.pixels[i] != ink) continue;
    ASSERT_EQ(out.palette[out.indices[i]], ToRgb(page.pixels[i])) << "pixel " << i;
  }
  EXPECT_LT(MeasureError(page, out).mean, 1.0);
}

TEST(OctreeQuantizer, PhotoLikeFrameReducesWithASmallError) {
  const Frame photo = testing::PhotoLikeFrame(1000, 700, 0, 1);
  IndexedFrame out;
  ASSERT_TRUE(ReduceColours(photo, out));
  EXPECT_LE(out.colourCount, 256);
  EXPECT_GT(out.colourCount, 200);
  EXPECT_TRUE(std::all_of(out.palette.begin() + out.colourCount, out.palette.end(),
                          [](Rgb c) { return c == Rgb{}; }));
  const testing::ColourError e = MeasureError(photo, out);
  RecordProperty("mean_error_x1000", static_cast<int>(e.mean * 1000));
  RecordProperty("rms_error_x1000", static_cast<int>(e.rms * 1000));
  std::printf("photo-like 1000x700: %d colours, mean error %.3f, rms %.3f, worst %d (per channel, 0..255)\n",
              out.colourCount, e.mean, e.rms, e.worst);
  EXPECT_LT(e.mean, 4.0);
  EXPECT_LT(e.rms, 6.0);
}

// 15/16/32-bit frames arrive as 0x00RRGGBB like 24-bit ones; whatever sits in the top byte
// (alpha, padding) is no colour.
TEST(ReduceColours, TrueColourDepthsAgreeAndIgnoreTheTopByte) {
  Frame base = testing::PhotoLikeFrame(50, 40, 1, 2);
  IndexedFrame reference;
  ASSERT_TRUE(ReduceColours(base, reference));
  for (int bits : {15, 16, 32}) {
    Frame f = base;
    f.bitsPerPixel = bits;
    if (bits == 32)
      for (std::size_t i = 0; i < f.pixels.size(); ++i) f.pixels[i] |= static_cast<std::uint32_t>(i * 97) << 24;
    IndexedFrame out;
    ASSERT_TRUE(ReduceColours(f, out)) << bits;
    EXPECT_EQ(out.indices, reference.indices) << bits;
    EXPECT_EQ(out.palette, reference.palette) << bits;
    EXPECT_EQ(out.colourCount, reference.colourCount) << bits;
  }
}

}  // namespace
}  // namespace zerrin::gif
