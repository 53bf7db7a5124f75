#pragma once
// Animated GIF89a files: colour reduction of each frame and the file layout with LZW data.
// Plain C++, no Qt. (Interface fixed; the implementation lives in gif_writer.cpp and friends.)

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin::gif {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One input frame, as a bitmap file would hold it.
// - bitsPerPixel 1, 4 or 8: `indices` (one per pixel) into `palette` (its own colour table,
//   at most 2^bits entries), kept as they are.
// - bitsPerPixel 15, 16, 24 or 32: `pixels` as 0x00RRGGBB, reduced to at most 256 colours.
// Pixels are row-major, top row first, width * height of them.
struct Frame {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 24;
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint8_t> indices;
  std::vector<Rgb> palette;
  std::uint16_t delay = 50;     // hundredths of a second
  int transparentIndex = -1;    // -1: none
};

// A frame ready for the file: one index per pixel and a palette padded to 256 entries.
struct IndexedFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;
  std::array<Rgb, 256> palette{};
  int colourCount = 0;  // entries in use before padding
};

// Colour reduction of one frame (octree quantizer of 8 levels for 15..32-bit frames, then
// nearest-colour mapping; 1/4/8-bit frames keep their own table). Returns false for a frame
// whose sizes or buffers do not fit together.
bool ReduceColours(const Frame& frame, IndexedFrame& out);

// Writes frames one at a time. Begin() takes the logical screen size from the first frame.
// The file is written to memory; Finish() returns the complete GIF bytes.
// Every frame stays in place under the next one (disposal 1). A frame of the screen's size
// without a transparent colour of its own, following a frame whose picture is known, is stored
// as the rectangle around the pixels whose colour changed, with its unchanged pixels either as
// they are or as a transparent index the changed ones do not use, whichever is smaller: a
// decoder composes exactly the frame that was given, and an animation that changes little
// between frames stays small. Each frame's colour table is cut to the first 2^n entries its
// stored pixels use.
class GifEncoder final {
 public:
  GifEncoder() = default;
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  void Begin(int screenWidth, int screenHeight);
  // Returns false (and writes nothing for this frame) when the frame cannot be reduced.
  bool AddFrame(const Frame& frame);
  bool AddIndexedFrame(const IndexedFrame& frame, std::uint16_t delay, int transparentIndex = -1);
  std::string Finish();

 private:
  void AppendChangedPart(const IndexedFrame& frame, std::uint16_t delay);
  void KeepShown(const IndexedFrame& frame, int transparentIndex);

  std::string bytes_;
  bool begun_ = false;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  // The colours (0xRRGGBB) the screen shows after the frames so far; empty while unknown.
  std::vector<std::uint32_t> shown_;
};

// Whole animation in one call: header from frames[0], every frame, trailer. Empty result when
// there is no frame or frame 0 cannot be reduced.
std::string EncodeGif(const std::vector<Frame>& frames);

// Encodes and writes the file atomically; false when nothing could be written.
bool WriteGifFile(std::u16string_view path, const std::vector<Frame>& frames);

}  // namespace zerrin::gif
