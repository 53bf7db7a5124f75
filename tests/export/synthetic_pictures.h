#pragma once
// Pictures made up for the GIF tests and benchmark: deterministic, no files needed.

#include <cstdint>
#include <vector>

#include "export/gif_writer.h"

namespace zerrin::gif::testing {

// A photo-like 24-bit frame: a sky gradient, a soft sun, layered hills with fine texture and a
// little sensor noise, so that it holds tens of thousands of colours. `phase` moves the scene
// (one animation step per unit); `seed` picks the noise.
Frame PhotoLikeFrame(int width, int height, int phase = 0, unsigned seed = 1);

// A page as the reader shows it: paper with a faint grain, rows of dark "characters", a red
// seal — two colours dominate, thousands of others occur rarely.
Frame PageLikeFrame(int width, int height, std::uint32_t paper, std::uint32_t ink);

// Mean and root-mean-square per-channel error between the frame's pixels and the colours the
// indexed frame gives them.
struct ColourError {
  double mean = 0;
  double rms = 0;
  int worst = 0;
};
ColourError MeasureError(const Frame& original, const IndexedFrame& reduced);

}  // namespace zerrin::gif::testing
