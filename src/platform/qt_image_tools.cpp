/*
 * Moves pixels between the program's PixelImage and Qt's QImage, and builds decoding, scaling and
 * drawing surfaces on that. Both directions use Format_RGB32, stored as 0xffRRGGBB: FromQImage
 * keeps the low 24 bits, and ToQImage sets the top byte again. A surface's Pixels() copies its
 * QImage out while a fresh QtCanvas keeps drawing on the same image.
 */
#include "platform/qt_image_tools.h"

#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstring>

#include "platform/qt_canvas.h"

namespace zerrin {
namespace {

PixelImage FromQImage(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  PixelImage out;
  out.width = image.width();
  out.height = image.height();
  // The pixels are row-major, one entry per pixel: with width 4, pixel (2, 1) lands at 1 * 4 + 2 =
  // 6. The size_t casts keep that product out of int.
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    // The mask drops the top byte, so 0xFF336699 becomes 0x336699.
    for (int x = 0; x < out.width; ++x)
      out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
          row[x] & 0x00FFFFFFu;
  }
  return out;
}

QImage ToQImage(const PixelImage& image) {
  QImage out(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
    for (int x = 0; x < image.width; ++x) row[x] = 0xFF000000u | image.at(x, y);
  }
  return out;
}

class QtPictureSurface final : public PictureSurface {
 public:
  // image_ is filled before the canvas is made on it. It is declared before canvas_, so it is
  // destroyed after the canvas that draws on it.
  QtPictureSurface(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    canvas_ = std::make_unique<QtCanvas>(image_);
  }
  Canvas& canvas() override { return *canvas_; }
  PixelImage Pixels() override {
    // The painter is ended so that every drawn pixel has reached the image, then begun again.
    canvas_.reset();
    PixelImage pixels = FromQImage(image_);
    canvas_ = std::make_unique<QtCanvas>(image_);
    return pixels;
  }

 private:
  QImage image_;
  std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace

std::optional<PixelImage> QtImageTools::Decode(std::u16string_view path) {
  QImageReader reader(QString(reinterpret_cast<const QChar*>(path.data()), static_cast<qsizetype>(path.size())));
  // The reader applies the file's orientation metadata, so a rotated photo decodes upright.
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return FromQImage(image);
}

PixelImage QtImageTools::Scale(const PixelImage& image, int width, int height) {
  return FromQImage(ToQImage(image).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::unique_ptr<PictureSurface> QtImageTools::MakeSurface(int width, int height) {
  return std::make_unique<QtPictureSurface>(width, height);
}

}  // namespace zerrin
