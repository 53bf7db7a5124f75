#pragma once
// Decoding of GIF bytes by two independent readers (giflib and Qt's), for the round trips.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/gif_writer.h"

namespace zerrin::gif::testing {

// One frame as giflib reads it: raw indices, the local table and the control block.
struct GiflibFrame {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::vector<Rgb> table;  // empty when the frame has no local table
  std::vector<std::uint8_t> indices;
  int disposal = -1;
  int delay = -1;
  int transparentIndex = -1;
  bool hasControlBlock = false;
};

struct GiflibFile {
  int screenWidth = 0, screenHeight = 0;
  bool hasGlobalTable = false;
  std::vector<GiflibFrame> frames;
  // The looping application extension found before the first frame: its loop count.
  std::optional<int> loopCount;
};

// nullopt when giflib refuses the bytes; `error` then holds its error code.
std::optional<GiflibFile> DecodeWithGiflib(const std::string& bytes, int* error = nullptr);

// The colour every pixel of a giflib frame shows (its table entry).
std::vector<std::uint32_t> FrameColours(const GiflibFrame& frame);

// The screen (screenWidth x screenHeight colours, 0xRRGGBB, black at first) after each frame,
// every frame placed at its position over what the frames before left (disposal 1), its
// transparent pixels showing what lies beneath.
std::vector<std::vector<std::uint32_t>> ComposedColours(const GiflibFile& file);

// Qt's view: every composed frame as 0xAARRGGBB, with the reader's delay (ms) and loop count.
struct QtFrame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  int delayMs = 0;
};
struct QtFile {
  int loopCount = 0;
  std::vector<QtFrame> frames;
};
std::optional<QtFile> DecodeWithQt(const std::string& bytes);

}  // namespace zerrin::gif::testing
