// Files written by the encoder, read back by giflib and by Qt: every pixel shows the colour it
// was given, for frames from 1x1 to 500x300 with up to 256 colours.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "export/gif_writer.h"
#include "export/lzw_encoder.h"
#include "gif_decoders.h"
#include "synthetic_pictures.h"

namespace zerrin::gif {
namespace {

using testing::DecodeWithGiflib;
using testing::DecodeWithQt;

enum class Pattern { Noise, Runs, Stripes };

// A frame of `colours` distinct random colours laid out in `pattern`, either as true-colour
// pixels (bits 15..32) or as indices into its own table (bits 1, 4, 8).
Frame RandomFrame(std::mt19937& rng, int width, int height, int colours, Pattern pattern, int bits) {
  Frame f;
  f.width = width;
  f.height = height;
  f.bitsPerPixel = bits;
  std::set<std::uint32_t> seen;
  std::vector<std::uint32_t> table;
  while (static_cast<int>(table.size()) < colours) {
    const std::uint32_t c = rng() & 0xFFFFFF;
    if (seen.insert(c).second) table.push_back(c);
  }
  const std::size_t n = static_cast<std::size_t>(width) * height;
  std::vector<std::uint8_t> idx(n);
  std::uniform_int_distribution<int> pick(0, colours - 1);
  std::geometric_distribution<int> runLength(0.002);
  for (std::size_t i = 0; i < n;) {
    const auto v = static_cast<std::uint8_t>(pick(rng));
    const std::size_t len = pattern == Pattern::Noise ? 1
                            : pattern == Pattern::Runs ? 1 + static_cast<std::size_t>(runLength(rng))
                                                       : static_cast<std::size_t>(width);
    for (std::size_t k = 0; k < len && i < n; ++k) idx[i++] = v;
  }
  if (bits <= 8) {
    f.indices = idx;
    for (std::uint32_t c : table)
      f.palette.push_back({static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                           static_cast<std::uint8_t>(c)});
  } else {
    f.pixels.resize(n);
    // 32-bit bitmaps may carry anything in the top byte; it must not matter.
    for (std::size_t i = 0; i < n; ++i) f.pixels[i] = table[idx[i]] | (bits == 32 ? (rng() << 24) : 0u);
  }
  return f;
}

std::vector<std::uint32_t> ExpectedColours(const Frame& f) {
  std::vector<std::uint32_t> out;
  if (f.bitsPerPixel <= 8) {
    for (std::uint8_t i : f.indices) {
      const Rgb& c = f.palette[i];
      out.push_back(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
    }
  } else {
    for (std::uint32_t p : f.pixels) out.push_back(p & 0xFFFFFF);
  }
  return out;
}

struct Size {
  int width, height;
};

// Corners of the size range, shapes that stress row handling, and random sizes.
std::vector<Size> Sizes(std::mt19937& rng) {
  std::vector<Size> sizes = {{1, 1}, {1, 300}, {500, 1}, {2, 3}, {255, 1}, {256, 2}, {500, 300}, {333, 77}};
  std::uniform_int_distribution<int> w(1, 500), h(1, 300);
  for (int i = 0; i < 8; ++i) sizes.push_back({w(rng), h(rng)});
  return sizes;
}

// Counts of colours at the edges of what the table and its code width hold.
int ColourCount(std::mt19937& rng, int bits, int round) {
  const int most = bits <= 8 ? 1 << bits : 256;
  const int fixed[] = {1, 2, most, most - 1};
  if (round < 4) return std::min(most, std::max(1, fixed[round]));
  return std::uniform_int_distribution<int>(1, most)(rng);
}

TEST(GifRoundTrip, GiflibReadsBackEveryPixelsColour) {
  const unsigned seed = 20240611;
  std::mt19937 rng(seed);
  const int depths[] = {1, 4, 8, 15, 16, 24, 32};
  const Pattern patterns[] = {Pattern::Noise, Pattern::Runs, Pattern::Stripes};
  int round = 0;
  for (const Size s : Sizes(rng)) {
    for (int bits : depths) {
      const Pattern pattern = patterns[round % 3];
      std::vector<Frame> frames;
      for (int k = 0; k < 2; ++k) {
        frames.push_back(RandomFrame(rng, s.width, s.height, ColourCount(rng, bits, round % 6), pattern, bits));
        frames.back().delay = static_cast<std::uint16_t>(2 + round + k);
      }
      ++round;
      SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height << " bits " << bits << " round " << round
                                        << " seed " << seed);
      const std::string gif = EncodeGif(frames);
      int error = 0;
      const auto file = DecodeWithGiflib(gif, &error);
      ASSERT_TRUE(file) << "giflib error " << error;
      EXPECT_EQ(file->screenWidth, s.width);
      EXPECT_EQ(file->screenHeight, s.height);
      ASSERT_EQ(file->frames.size(), frames.size());
      const auto screens = testing::ComposedColours(*file);
      for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_EQ(file->frames[k].delay, frames[k].delay);
        EXPECT_TRUE(screens[k] == ExpectedColours(frames[k])) << "frame " << k;
      }
      // The first frame is whole; one that comes with its own table keeps its indices.
      ASSERT_EQ(file->frames[0].width, s.width);
      ASSERT_EQ(file->frames[0].height, s.height);
      if (bits <= 8) {
        EXPECT_TRUE(file->frames[0].indices == frames[0].indices);
      }
    }
  }
}

TEST(GifRoundTrip, QtReadsBackEveryPixelsColourAndTheTiming) {
  std::mt19937 rng(77);
  for (const Size s : {Size{1, 1}, Size{500, 300}, Size{97, 201}, Size{400, 3}}) {
    for (int bits : {8, 24}) {
      SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height << " bits " << bits);
      std::vector<Frame> frames;
      for (int k = 0; k < 3; ++k) {
        frames.push_back(RandomFrame(rng, s.width, s.height, k == 0 ? 256 : 1 + k * 70,
                                     k == 1 ? Pattern::Noise : Pattern::Runs, bits));
        frames.back().delay = static_cast<std::uint16_t>(2 + 5 * k);
      }
      const auto file = DecodeWithQt(EncodeGif(frames));
      ASSERT_TRUE(file);
      EXPECT_EQ(file->loopCount, -1);  // Qt's word for "for ever"
      ASSERT_EQ(file->frames.size(), frames.size());
      for (std::size_t k = 0; k < frames.size(); ++k) {
        const auto& got = file->frames[k];
        ASSERT_EQ(got.width, s.width);
        ASSERT_EQ(got.height, s.height);
        EXPECT_EQ(got.delayMs, frames[k].delay * 10);
        std::vector<std::uint32_t> expected = ExpectedColours(frames[k]);
        for (auto& c : expected) c |= 0xFF000000u;
        EXPECT_TRUE(got.argb == expected) << "frame " << k;
      }
    }
  }
}

// A page whose frames change in one small place: every frame after the first holds only the
// rectangle around the changed pixels, the unchanged ones inside it transparent; both decoders
// compose exactly the frames given. A frame that changes nothing is one transparent pixel.
TEST(GifRoundTrip, LaterFramesHoldOnlyTheChangedRectangle) {
  std::mt19937 rng(3);
  Frame page = RandomFrame(rng, 300, 200, 200, Pattern::Runs, 24);
  std::vector<Frame> frames(4, page);
  // Frame 1: a 40 x 30 block at (100, 50) recoloured but for a hole of unchanged pixels.
  for (int y = 50; y < 80; ++y)
    for (int x = 100; x < 140; ++x)
      if (!(x > 110 && x < 120 && y > 60 && y < 70)) frames[1].pixels[y * 300 + x] = 0x123456;
  frames[2] = frames[1];
  frames[2].pixels[199 * 300 + 299] = 0xABCDEF;  // frame 2: the last pixel only
  frames[3] = frames[2];                         // frame 3: nothing changes
  const std::string gif = EncodeGif(frames);
  EXPECT_LT(gif.size(), EncodeGif({page}).size() + 3 * 2000);

  const auto file = DecodeWithGiflib(gif);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->frames.size(), 4u);
  const auto& part = file->frames[1];
  EXPECT_EQ(std::vector<int>({part.left, part.top, part.width, part.height}), std::vector<int>({100, 50, 40, 30}));
  EXPECT_GE(part.transparentIndex, 0);
  EXPECT_EQ(part.disposal, 1);
  EXPECT_EQ(std::vector<int>({file->frames[2].left, file->frames[2].top, file->frames[2].width}),
            std::vector<int>({299, 199, 1}));
  EXPECT_EQ(file->frames[3].width * file->frames[3].height, 1);
  const auto screens = testing::ComposedColours(*file);
  const auto qt = DecodeWithQt(gif);
  ASSERT_TRUE(qt);
  ASSERT_EQ(qt->frames.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    // The colours after reduction: the first frame's for the unchanged page, as a lone frame.
    std::vector<std::uint32_t> expected = testing::ComposedColours(*DecodeWithGiflib(EncodeGif({frames[k]})))[0];
    EXPECT_TRUE(screens[k] == expected) << "giflib, frame " << k;
    for (auto& c : expected) c |= 0xFF000000u;
    EXPECT_TRUE(qt->frames[k].argb == expected) << "Qt, frame " << k;
  }
}

// Two frames of two-colour noise agree in about half their pixels: a transparent index there
// would make three symbols of two, so the second frame is stored as it is, and still composes
// exactly in both decoders.
TEST(GifRoundTrip, AFrameThatChangesAlmostEverywhereIsStoredWithoutTransparency) {
  std::mt19937 rng(9);
  std::vector<Frame> frames(2);
  for (Frame& f : frames) {
    f.width = 200;
    f.height = 100;
    f.bitsPerPixel = 8;
    f.palette = {{0, 0, 0}, {255, 255, 255}};
    f.indices.resize(200 * 100);
    for (auto& v : f.indices) v = static_cast<std::uint8_t>(rng() & 1);
  }
  const std::string gif = EncodeGif(frames);
  const auto file = DecodeWithGiflib(gif);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->frames.size(), 2u);
  EXPECT_EQ(file->frames[1].transparentIndex, -1);
  const auto qt = DecodeWithQt(gif);
  ASSERT_TRUE(qt);
  ASSERT_EQ(qt->frames.size(), 2u);
  const auto screens = testing::ComposedColours(*file);
  for (std::size_t k = 0; k < 2; ++k) {
    std::vector<std::uint32_t> expected = ExpectedColours(frames[k]);
    EXPECT_TRUE(screens[k] == expected) << "giflib, frame " << k;
    for (auto& c : expected) c |= 0xFF000000u;
    EXPECT_TRUE(qt->frames[k].argb == expected) << "Qt, frame " << k;
  }
}

// A text page repeats its strings, so its code table is kept when full rather than cleared
// (the data comes out smaller than with a table cleared at every fill); both decoders read
// every pixel back.
TEST(GifRoundTrip, ATextPageCodedWithAKeptFullTableReadsBackInBothDecoders) {
  const Frame page = testing::PageLikeFrame(600, 400, 0xF3E9D2, 0x202020);
  IndexedFrame reduced;
  ASSERT_TRUE(ReduceColours(page, reduced));
  const std::string gif = EncodeGif({page});
  const auto file = DecodeWithGiflib(gif);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->frames.size(), 1u);
  ASSERT_EQ(file->frames[0].table.size(), 256u);
  EXPECT_LT(gif.size(), LzwCodeBits(reduced.indices, 8) / 8 + 3 * 256);

  std::vector<std::uint32_t> expected;
  for (std::uint8_t i : reduced.indices) {
    const Rgb& c = reduced.palette[i];
    expected.push_back(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
  }
  EXPECT_TRUE(testing::ComposedColours(*file)[0] == expected);
  const auto qt = DecodeWithQt(gif);
  ASSERT_TRUE(qt);
  ASSERT_EQ(qt->frames.size(), 1u);
  for (auto& c : expected) c |= 0xFF000000u;
  EXPECT_TRUE(qt->frames[0].argb == expected);
}

// With disposal 1 a transparent pixel shows what the frame before left there.
TEST(GifRoundTrip, TransparentPixelsShowThePreviousFrame) {
  Frame first;
  first.width = 3;
  first.height = 1;
  first.bitsPerPixel = 8;
  first.palette = {{10, 20, 30}, {200, 100, 50}};
  first.indices = {0, 1, 0};
  Frame second = first;
  second.palette = {{0, 255, 0}, {1, 2, 3}};
  second.indices = {1, 0, 0};
  second.transparentIndex = 0;

  const auto file = DecodeWithQt(EncodeGif({first, second}));
  ASSERT_TRUE(file);
  ASSERT_EQ(file->frames.size(), 2u);
  EXPECT_EQ(file->frames[1].argb, (std::vector<std::uint32_t>{0xFF010203u, 0xFFC86432u, 0xFF0A141Eu}));
}

}  // namespace
}  // namespace zerrin::gif
