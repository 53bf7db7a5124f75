#pragma once
// The Qt drawing surface: a Canvas that paints with QPainter on a QImage, and a PictureSource
// that decodes files with QImageReader (every frame of an animated GIF, with its delay). Decoded
// files are kept, shared by every source, until they change on disk.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/glyph_metrics.h"

namespace zerrin {

// The frames of a decoded file, shared by every QtPicture of that file. Each frame also keeps
// its last stretched copy: the page stretches the same pictures to the same boxes on every
// paint, and stretching a page-sized background each time cost more than drawing the text.
struct DecodedFrames {
  std::vector<QImage> frames;  // never empty
  std::vector<int> delays;     // one per frame
  std::mutex mutex;            // guards stretched
  std::vector<QImage> stretched;
};

// A picture decoded by QtPictureSource.
class QtPicture final : public Picture {
 public:
  explicit QtPicture(std::shared_ptr<DecodedFrames> frames);
  int Width() const override;
  int Height() const override;
  int FrameCount() const override { return static_cast<int>(frames_->frames.size()); }
  int FrameDelay(int frame) const override;
  // `frame` clamped into range.
  const QImage& Frame(int frame) const;
  // `frame` stretched to width x height (smoothly, as the canvas draws it).
  QImage Stretched(int frame, int width, int height) const;

 private:
  std::shared_ptr<DecodedFrames> frames_;
};

class QtPictureSource final : public PictureSource {
 public:
  std::unique_ptr<Picture> Load(std::u16string_view path) override;
};

// Paints on `image`, which must outlive the canvas and is not painted on by anyone else while
// the canvas lives. Pictures drawn on it must be QtPictures.
class QtCanvas final : public Canvas {
 public:
  explicit QtCanvas(QImage& image);
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void FillRect(const IntRect& rect, Colour colour) override;
  void SetFont(const FontSpec& font) override;
  void DrawText(double x, double y, std::u16string_view text, Colour colour,
                std::optional<Colour> background) override;
  void DrawTextCentred(const DoubleRect& cell, std::u16string_view text, Colour colour) override;
  void DrawTextInCell(const DoubleRect& cell, std::u16string_view text, Colour colour, CellAlign align) override;
  void RoundRect(const IntRect& rect, int cornerWidth, int cornerHeight, const Picture* pattern,
                 const Pen* outline) override;
  void Ellipse(const IntRect& rect, const Pen& pen) override;
  void Line(int x1, int y1, int x2, int y2, const Pen& pen) override;
  void DrawPicture(const Picture& picture, int frame, const IntRect& target) override;
  void SetClip(std::optional<IntRect> clip) override;

  // The QFont a FontSpec selects: a face with ideographs sized so that an ideograph's advance
  // is the cell height, any other face so that its ascent + descent is.
  static QFont MakeFont(const FontSpec& request);

 private:
  struct CachedFont {
    FontSpec request;
    QFont font;
    double ascent = 0;  // the baseline's distance from the top of the cell
  };
  const CachedFont& Current();
  void DrawAt(double x, double y, const QString& text, Colour colour);

  int width_;
  int height_;
  QPainter painter_;
  std::vector<CachedFont> fonts_;  // small: one entry per face, size and angle in use
  std::size_t current_ = 0;
  bool hasFont_ = false;
};

// The Latin advances of the faces as QtCanvas draws them (MakeFont), measured once for each
// face and cell size. Interface thread only, like the canvas.
class QtGlyphMetrics final : public GlyphMetrics {
 public:
  const LatinAdvances& Latin(std::u16string_view face, int cellSize) override;

 private:
  std::map<std::pair<std::u16string, int>, std::unique_ptr<LatinAdvances>> measured_;
};

QColor ToQColor(Colour colour);

}  // namespace zerrin
