/*
 * Turns a list of same-sized Qt images into a looping GIF written with the gif encoder.
 * WriteAnimatedGif first flattens each frame to 24-bit RGB. Pixels under half alpha are marked
 * clear; the rest are blended over the matte. It then reduces the frame to a palette with
 * gif::ReduceColours and reserves one entry for transparency. If the palette is full, that entry
 * comes from FreeLeastUsedEntry. The encoded bytes go through QSaveFile, so the target file is
 * replaced only when commit succeeds.
 */
#include "gif_picture.h"

#include "export/gif_writer.h"

#include <QSaveFile>

#include <algorithm>
#include <array>
#include <limits>

namespace zerrin::assets {
namespace {

// Frees one palette entry for transparency: the colour used by the fewest visible pixels
// gives its pixels to its nearest neighbour in the palette.
int FreeLeastUsedEntry(gif::IndexedFrame& frame, const std::vector<bool>& clear) {
  // Only visible pixels are counted, because clear pixels are overwritten with the transparent
  // index afterwards anyway.
  std::array<std::size_t, 256> uses{};
  for (std::size_t i = 0; i < frame.indices.size(); ++i)
    if (!clear[i]) ++uses[frame.indices[i]];
  // min_element returns the first of equal minima, so ties go to the lowest index.
  const int victim = static_cast<int>(std::min_element(uses.begin(), uses.begin() + frame.colourCount) - uses.begin());
  const gif::Rgb v = frame.palette[static_cast<std::size_t>(victim)];
  int nearest = victim == 0 ? 1 : 0;
  int best = std::numeric_limits<int>::max();
  for (int k = 0; k < frame.colourCount; ++k) {
    if (k == victim) continue;
    const gif::Rgb c = frame.palette[static_cast<std::size_t>(k)];
    // Squared RGB distance, e.g. victim (10,20,30) against (12,20,27) gives 4+0+9 = 13.
    const int d = (c.r - v.r) * (c.r - v.r) + (c.g - v.g) * (c.g - v.g) + (c.b - v.b) * (c.b - v.b);
    if (d < best) {
      best = d;
      nearest = k;
    }
  }
  // Clear pixels are remapped too, but the caller then sets them to the returned index, which no
  // visible pixel uses any more.
  for (auto& index : frame.indices)
    if (index == victim) index = static_cast<std::uint8_t>(nearest);
  return victim;
}

}  // namespace

bool WriteAnimatedGif(const QString& path, const std::vector<QImage>& frames,
                      const std::vector<std::uint16_t>& delays, QRgb matte) {
  // Nothing is encoded or written when there are no frames or the delay count differs.
  if (frames.empty() || delays.size() != frames.size()) return false;
  // The first frame fixes the canvas size; any later frame of another size makes the whole call
  // fail at the check below.
  const int w = frames[0].width(), h = frames[0].height();
  gif::GifEncoder encoder;
  encoder.Begin(w, h);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    // Non-premultiplied ARGB32 lets each scanline be read as QRgb with straight colour values.
    const QImage image = frames[f].convertToFormat(QImage::Format_ARGB32);
    if (image.width() != w || image.height() != h) return false;
    gif::Frame frame;
    frame.width = w;
    frame.height = h;
    frame.bitsPerPixel = 24;
    frame.pixels.resize(static_cast<std::size_t>(w) * h);
    std::vector<bool> clear(frame.pixels.size(), false);
    bool anyClear = false;
    std::uint32_t filler = 0;
    bool haveFiller = false;
    for (int y = 0; y < h; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        const QRgb c = line[x];
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        const int a = qAlpha(c);
        // Alpha 127 becomes clear and 128 stays visible.
        if (a < 128) {
          clear[i] = true;
          anyClear = true;
          continue;
        }
        // Straight alpha blend, e.g. red 200 at alpha 128 over matte red 232 gives (25600 + 29464)
        // / 255 = 215.
        const auto over = [a](int fg, int bg) { return (fg * a + bg * (255 - a)) / 255; };
        const std::uint32_t rgb = (static_cast<std::uint32_t>(over(qRed(c), qRed(matte))) << 16) |
                                  (static_cast<std::uint32_t>(over(qGreen(c), qGreen(matte))) << 8) |
                                  static_cast<std::uint32_t>(over(qBlue(c), qBlue(matte)));
        frame.pixels[i] = rgb;
        // The filler is the first visible pixel's colour; a frame with no visible pixel keeps
        // filler 0, black.
        if (!haveFiller) {
          filler = rgb;
          haveFiller = true;
        }
      }
    }
    // Clear pixels take a colour the picture already has, so they cost no palette entry.
    for (std::size_t i = 0; i < clear.size(); ++i)
      if (clear[i]) frame.pixels[i] = filler;
    gif::IndexedFrame indexed;
    if (!gif::ReduceColours(frame, indexed)) return false;
    int transparent = -1;
    if (anyClear) {
      // With room left, the matte colour is appended as a new palette entry and used as the
      // transparent one.
      if (indexed.colourCount < 256) {
        transparent = indexed.colourCount++;
        indexed.palette[static_cast<std::size_t>(transparent)] = {static_cast<std::uint8_t>(qRed(matte)),
                                                                  static_cast<std::uint8_t>(qGreen(matte)),
                                                                  static_cast<std::uint8_t>(qBlue(matte))};
      } else {
        transparent = FreeLeastUsedEntry(indexed, clear);
      }
      for (std::size_t i = 0; i < clear.size(); ++i)
        if (clear[i]) indexed.indices[i] = static_cast<std::uint8_t>(transparent);
    }
    // When the frame has no clear pixel, transparent stays -1.
    if (!encoder.AddIndexedFrame(indexed, delays[f], transparent)) return false;
  }
  const std::string bytes = encoder.Finish();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  // The result is commit's result.
  return file.commit();
}

}  // namespace zerrin::assets
