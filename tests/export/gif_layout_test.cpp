// The bytes of the file: block layout, limits, and how the encoder refuses what it cannot write.
#include <gtest/gtest.h>

#include <random>

#include "export/gif_writer.h"
#include "gif_decoders.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace zerrin::gif {
namespace {

// Each value must be 0..255; it becomes one char of the result.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// A 2x2 frame: red at the top left and blue elsewhere, index 1 transparent, delay 7. Other tests
// change copies of it.
Frame TinyIndexedFrame() {
  Frame f;
  f.width = 2;
  f.height = 2;
  f.bitsPerPixel = 8;
  f.palette = {{255, 0, 0}, {0, 0, 255}};
  f.indices = {0, 1, 1, 1};
  f.delay = 7;
  f.transparentIndex = 1;
  return f;
}

// Every byte of a one-frame file, laid out by hand. The two colours in use give a table of two
// entries and 2-bit indices; the image data is the code sequence clear(4) 0 1 [1,1](7) at 3 bits
// and end(5) at 4 bits (the decoder's table has reached 8 by then), packed from the low bit.
TEST(GifLayout, TinyFrameMatchesHandMadeFile) {
  std::string expected = "GIF89a";
  // Screen 2x2. Packed 0x70 means no global table and colour resolution 8 bits. Background and
  // aspect are both 0.
  expected += Bytes({2, 0, 2, 0, 0x70, 0, 0});
  // Loop sub-block {1, 0, 0}: loop count 0, then the terminating empty sub-block.
  expected += Bytes({0x21, 0xFF, 11}) + "NETSCAPE2.0" + Bytes({3, 1, 0, 0, 0});
  expected += Bytes({0x21, 0xF9, 4, 0x05, 7, 0, 1, 0});  // disposal 1 + transparency, delay 7
  // Image at (0,0), size 2x2; packed 0x80 means a local table with size field 0, i.e. 2 entries.
  expected += Bytes({0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0x80});
  expected += Bytes({0xFF, 0, 0, 0, 0, 0xFF});
  // Minimum code size 2, one 2-byte sub-block: 4 | 1<<6 | 7<<9 | 5<<12 = 0x5E44, stored low byte
  // first.
  expected += Bytes({2, 2, 0x44, 0x5E, 0});
  expected += Bytes({0x3B});

  EXPECT_EQ(EncodeGif({TinyIndexedFrame()}), expected);
}

TEST(GifLayout, FrameWithoutTransparencyClearsTheFlagAndIndex) {
  Frame f = TinyIndexedFrame();
  // Packed byte 0x04: disposal 1 in bits 2..4, transparency flag clear. The index byte is written
  // as 0, and the delay is little-endian (0x34, 0x12).
  f.transparentIndex = -1;
  f.delay = 0x1234;
  const std::string gif = EncodeGif({f});
  const std::size_t gce = gif.find(Bytes({0x21, 0xF9}));
  ASSERT_NE(gce, std::string::npos);
  EXPECT_EQ(gif.substr(gce, 8), Bytes({0x21, 0xF9, 4, 0x04, 0x34, 0x12, 0, 0}));
}

// Walks a file block by block the way a decoder does and counts what it meets.
struct Walk {
  // Set only when the trailer 0x3B is the very last byte.
  bool ok = false;
  int loopExtensions = 0;
  int controlBlocks = 0;
  int images = 0;
  // Counts image data sub-blocks only, not extension sub-blocks.
  std::size_t largestSubBlock = 0;
  std::size_t dataBlocks = 0;
};

// Gives up (ok false) on a short header, a version other than GIF89a, or a global table flag in
// byte 10. A truncated file makes gif.at throw, which fails the test.
Walk WalkFile(const std::string& gif) {
  Walk w;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(gif.at(i)); };
  if (gif.size() < 13 || gif.compare(0, 6, "GIF89a") != 0 || (byte(10) & 0x80)) return w;
  std::size_t pos = 13;
  // Follows length-prefixed sub-blocks up to the empty one; only data sub-blocks are counted.
  const auto skipSubBlocks = [&](bool data) {
    for (;;) {
      const std::size_t n = byte(pos++);
      if (n == 0) return;
      if (data) {
        w.largestSubBlock = std::max(w.largestSubBlock, n);
        ++w.dataBlocks;
      }
      pos += n;
    }
  };
  while (pos < gif.size()) {
    const unsigned introducer = byte(pos++);
    if (introducer == 0x3B) {
      w.ok = pos == gif.size();
      return w;
    }
    if (introducer == 0x21) {
      const unsigned label = byte(pos++);
      // 12 bytes: the length byte 11 followed by the identifier.
      if (label == 0xFF && gif.compare(pos, 12, "\x0bNETSCAPE2.0") == 0) ++w.loopExtensions;
      if (label == 0xF9) ++w.controlBlocks;
      skipSubBlocks(false);
    } else if (introducer == 0x2C) {
      // The packed byte follows the 8 bytes of left, top, width and height. A local table takes
      // 3·2^(size+1) bytes, e.g. 768 for size 7.
      const unsigned packed = byte(pos + 8);
      pos += 9;
      if (packed & 0x80) pos += 3u << ((packed & 7) + 1);
      ++pos;  // minimum code size
      skipSubBlocks(true);
      ++w.images;
    } else {
      // Any other introducer ends the walk with ok false, as does running off the end.
      return w;
    }
  }
  return w;
}

// Three 300x200 frames of random 8-bit indices over 256 random colours, so no sub-block should
// fall short of 255 except at the end of the data.
TEST(GifLayout, LargeFramesUseFullSubBlocksAndOneHeader) {
  std::mt19937 rng(5);
  std::vector<Frame> frames;
  for (int i = 0; i < 3; ++i) {
    Frame f;
    f.width = 300;
    f.height = 200;
    f.bitsPerPixel = 8;
    f.palette.resize(256);
    for (auto& c : f.palette) c = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), 0};
    f.indices.resize(300 * 200);
    for (auto& v : f.indices) v = static_cast<std::uint8_t>(rng());
    frames.push_back(f);
  }
  const Walk w = WalkFile(EncodeGif(frames));
  EXPECT_TRUE(w.ok);
  EXPECT_EQ(w.loopExtensions, 1);
  EXPECT_EQ(w.controlBlocks, 3);
  EXPECT_EQ(w.images, 3);
  EXPECT_EQ(w.largestSubBlock, 255u);
  EXPECT_GT(w.dataBlocks, 3u * 60000 / 255);  // random indices barely compress
}

// The second frame has no transparency and delay 3. The file must carry loop count 0 and no global
// table.
TEST(GifLayout, TwoFramesGiveOneLoopingFileWithBothFrames) {
  Frame second = TinyIndexedFrame();
  second.indices = {1, 1, 0, 0};
  second.delay = 3;
  second.transparentIndex = -1;
  const auto file = testing::DecodeWithGiflib(EncodeGif({TinyIndexedFrame(), second}));
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->hasGlobalTable);
  ASSERT_TRUE(file->loopCount);
  EXPECT_EQ(*file->loopCount, 0);
  ASSERT_EQ(file->frames.size(), 2u);
  for (const auto& f : file->frames) {
    EXPECT_TRUE(f.hasControlBlock);
    EXPECT_EQ(f.disposal, 1);
    EXPECT_EQ(f.table.size(), 2u);  // cut to the two colours in use
    EXPECT_FALSE(f.interlaced);
    EXPECT_EQ(f.left, 0);
    EXPECT_EQ(f.top, 0);
  }
  EXPECT_EQ(file->frames[0].delay, 7);
  EXPECT_EQ(file->frames[0].transparentIndex, 1);
  EXPECT_EQ(file->frames[1].delay, 3);
  EXPECT_EQ(file->frames[1].transparentIndex, -1);
  EXPECT_EQ(file->frames[1].indices, (std::vector<std::uint8_t>{1, 1, 0, 0}));
}

// `spoil` turns a copy of TinyIndexedFrame into one invalid frame; `name` labels the failure.
struct BadFrameCase {
  const char* name;
  void (*spoil)(Frame&);
};

// Each entry breaks one rule. For example, the 16-bit case resizes the indices to 65536*2 so that
// only the width is wrong, and index 2 points past the two-entry palette.
const BadFrameCase kBadFrames[] = {
    {"zero width", [](Frame& f) { f.width = 0; }},
    {"negative height", [](Frame& f) { f.height = -2; }},
    {"wider than 16 bits", [](Frame& f) { f.width = 65536; f.indices.resize(65536 * 2); }},
    {"too few indices", [](Frame& f) { f.indices.pop_back(); }},
    {"too many indices", [](Frame& f) { f.indices.push_back(0); }},
    {"index past the table", [](Frame& f) { f.indices[3] = 2; }},
    {"empty table", [](Frame& f) { f.palette.clear(); f.indices.assign(4, 0); }},
    {"4-bit table of 17", [](Frame& f) { f.bitsPerPixel = 4; f.palette.resize(17); }},
    {"1-bit table of 3", [](Frame& f) { f.bitsPerPixel = 1; f.palette.resize(3); }},
    {"2 bits per pixel", [](Frame& f) { f.bitsPerPixel = 2; }},
    {"12 bits per pixel", [](Frame& f) { f.bitsPerPixel = 12; f.pixels.assign(4, 0); }},
    {"24-bit without pixels", [](Frame& f) { f.bitsPerPixel = 24; }},
    {"32-bit with one pixel short", [](Frame& f) { f.bitsPerPixel = 32; f.pixels.assign(3, 0); }},
    {"transparent index 256", [](Frame& f) { f.transparentIndex = 256; }},
    {"transparent index -2", [](Frame& f) { f.transparentIndex = -2; }},
};

// `clean` is Begin plus one good frame. A refused frame must leave the encoder able to take the
// good frame and produce exactly these bytes. ReduceColours is checked only for spoils that keep
// transparent index 1, which skips the 256 and -2 cases.
TEST(GifEncoder, RefusesFramesThatDoNotFitTogetherAndWritesNothingForThem) {
  const std::string clean = [] {
    GifEncoder e;
    e.Begin(2, 2);
    e.AddFrame(TinyIndexedFrame());
    return e.Finish();
  }();
  for (const BadFrameCase& c : kBadFrames) {
    SCOPED_TRACE(c.name);
    Frame bad = TinyIndexedFrame();
    c.spoil(bad);
    GifEncoder e;
    e.Begin(2, 2);
    EXPECT_FALSE(e.AddFrame(bad));
    EXPECT_TRUE(e.AddFrame(TinyIndexedFrame()));
    EXPECT_EQ(e.Finish(), clean);
    EXPECT_EQ(EncodeGif({bad}), "");
    if (bad.transparentIndex == TinyIndexedFrame().transparentIndex) {
      IndexedFrame out;
      EXPECT_FALSE(ReduceColours(bad, out));
    }
  }
}

// The invalid second frame stops encoding there: the file is still readable and holds only the
// first frame.
TEST(GifEncoder, AnUnusableLaterFrameEndsTheAnimationWhereItStands) {
  Frame bad = TinyIndexedFrame();
  bad.indices.clear();
  const auto file = testing::DecodeWithGiflib(EncodeGif({TinyIndexedFrame(), bad, TinyIndexedFrame()}));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->frames.size(), 1u);
}

// Without Begin, AddFrame fails and Finish yields "". A second Begin after Finish yields the same
// bytes, so nothing carries over between files.
TEST(GifEncoder, NeedsBeginAndStartsAfreshAfterFinish) {
  GifEncoder e;
  EXPECT_FALSE(e.AddFrame(TinyIndexedFrame()));
  EXPECT_EQ(e.Finish(), "");
  e.Begin(2, 2);
  ASSERT_TRUE(e.AddFrame(TinyIndexedFrame()));
  const std::string first = e.Finish();
  EXPECT_EQ(first, EncodeGif({TinyIndexedFrame()}));
  EXPECT_FALSE(e.AddFrame(TinyIndexedFrame()));  // finished: needs a new Begin
  e.Begin(2, 2);
  ASSERT_TRUE(e.AddFrame(TinyIndexedFrame()));
  EXPECT_EQ(e.Finish(), first);
  EXPECT_EQ(EncodeGif({}), "");
}

class GifFileTest : public ::testing::Test {
 protected:
  // Gives each test its own temporary folder.
  test::TempFolder dir_{"zerrin_gif"};
};

TEST_F(GifFileTest, WritesTheEncodedBytesAndReplacesAnOldFile) {
  const std::u16string path = dir_.File(u"0.gif");
  // An existing file is written first, so WriteGifFile must replace it.
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  ASSERT_TRUE(WriteGifFile(path, {TinyIndexedFrame()}));
  EXPECT_EQ(ReadFileBytes(path), EncodeGif({TinyIndexedFrame()}));
}

// An empty frame list, an invalid frame and a missing folder all return false; the first two must
// leave no file behind.
TEST_F(GifFileTest, NothingToWriteOrNowhereToWriteIsFalse) {
  EXPECT_FALSE(WriteGifFile(dir_.File(u"none.gif"), {}));
  EXPECT_FALSE(FileExists(dir_.File(u"none.gif")));
  Frame bad = TinyIndexedFrame();
  bad.width = 0;
  EXPECT_FALSE(WriteGifFile(dir_.File(u"bad.gif"), {bad}));
  EXPECT_FALSE(FileExists(dir_.File(u"bad.gif")));
  EXPECT_FALSE(WriteGifFile(dir_.File(u"missing/0.gif"), {TinyIndexedFrame()}));
}

}  // namespace
}  // namespace zerrin::gif
