#pragma once
// Animated pictures written with the program's own GIF encoder.

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace zerrin::assets {

// Writes a looping GIF of `frames` (all the same size), frame i shown for delays[i]
// hundredths of a second. Pixels with alpha below one half are transparent; the caller keeps
// that silhouette the same in every frame, because each frame is left in place under the
// next. Half-transparent edge pixels are first laid over `matte`. False when the file could
// not be written.
bool WriteAnimatedGif(const QString& path, const std::vector<QImage>& frames,
                      const std::vector<std::uint16_t>& delays, QRgb matte = qRgb(232, 224, 208));

}  // namespace zerrin::assets
