#pragma once
// What the export needs of the platform's imaging: decoding picture files (JPEG, PNG, BMP, GIF's
// first frame), scaling a picture smoothly, and an off-screen surface to draw the page on with
// its own painter, whose pixels can then be taken.
//
// Threads: an ImageTools object may be used from any one thread at a time; a surface belongs
// to the thread that draws on it.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/canvas.h"
#include "platform/pixel_image.h"

namespace zerrin {

// A page-sized picture to draw on; its canvas is paired with the page's PictureSource.
class PictureSurface {
 public:
  virtual ~PictureSurface() = default;
  virtual Canvas& canvas() = 0;
  // The pixels drawn so far (the canvas stays usable).
  virtual PixelImage Pixels() = 0;
};

class ImageTools {
 public:
  virtual ~ImageTools() = default;
  // None when the file is missing or is no picture this platform decodes.
  virtual std::optional<PixelImage> Decode(std::u16string_view path) = 0;
  // `image` stretched to width x height with smoothing. REQUIRES: a valid image, sizes >= 1.
  virtual PixelImage Scale(const PixelImage& image, int width, int height) = 0;
  // A surface of width x height filled white. REQUIRES: sizes >= 1.
  virtual std::unique_ptr<PictureSurface> MakeSurface(int width, int height) = 0;
};

}  // namespace zerrin
