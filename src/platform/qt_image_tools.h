#pragma once
// ImageTools over QImage: QImageReader decodes, QImage::scaled smooths, and the surface is a
// QtCanvas on a QImage of its own (painting on a QImage is allowed off the interface thread).

#include "platform/image_tools.h"

namespace zerrin {

class QtImageTools final : public ImageTools {
 public:
  std::optional<PixelImage> Decode(std::u16string_view path) override;
  PixelImage Scale(const PixelImage& image, int width, int height) override;
  std::unique_ptr<PictureSurface> MakeSurface(int width, int height) override;
};

}  // namespace zerrin
