#include "platform/qt_canvas.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "platform/large_image.h"
#include "platform/mapped_file.h"
#include "platform/path.h"

namespace zerrin {
namespace {

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Text as drawn: a byte of a file name that was not UTF-8 shows as the replacement character.
QString ToDrawnText(std::u16string_view text) { return ToQString(ReadableName(text)); }

Qt::PenStyle ToQtStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::Solid: break;
  }
  return Qt::SolidLine;
}

QPen ToQPen(const Pen& pen) {
  QPen q(ToQColor(pen.colour));
  q.setWidth(std::max(1, pen.width));
  q.setStyle(ToQtStyle(pen.style));
  return q;
}

// How a face is fitted into the page's character cells, measured once per face name at a
// 100-pixel em. The faces the page names are sized by their cell (ascent + descent); for the CJK
// ones that cell is about one em, so an ideograph fills it. Their free stand-ins carry taller
// line metrics (LXGW WenKai: 1.32 em), so sizing them by the cell would shrink every ideograph
// and make lines look letter-spaced. A face that has ideographs is therefore sized so that an
// ideograph's advance equals the cell, and set on a baseline that centres the ideographs' ink
// in the cell; other faces keep ascent + descent = cell with the baseline at the ascent.
struct FaceFit {
  double emPerCell = 1.0;        // pixel size of the font per pixel of cell height
  double baselinePerCell = 0.8;  // the baseline's distance from the cell's top, per pixel of cell
};

FaceFit MeasureFace(const QString& face) {
  constexpr double kProbe = 100.0;
  QFont probe(face);
  probe.setPixelSize(static_cast<int>(kProbe));
  const QFontMetricsF metrics(probe);
  FaceFit fit;
  const QString ideographs = QStringLiteral("中国永");
  const double advance = metrics.horizontalAdvance(QChar(0x4E2D));
  if (metrics.inFont(QChar(0x4E2D)) && advance > 0) {
    fit.emPerCell = kProbe / advance;
    const QRectF ink = metrics.tightBoundingRect(ideographs);  // y grows downwards from the baseline
    fit.baselinePerCell = (advance / 2 - (ink.top() + ink.bottom()) / 2) / advance;
    return fit;
  }
  const double cell = metrics.ascent() + metrics.descent();
  if (cell > 0) {
    fit.emPerCell = kProbe / cell;
    fit.baselinePerCell = metrics.ascent() / cell;
  }
  return fit;
}

const FaceFit& FitOf(const QString& face) {
  static std::mutex mutex;
  static std::map<QString, FaceFit> known;
  std::lock_guard lock(mutex);
  auto it = known.find(face);
  if (it == known.end()) it = known.emplace(face, MeasureFace(face)).first;
  return it->second;
}

}  // namespace

QColor ToQColor(Colour colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

QtPicture::QtPicture(std::shared_ptr<DecodedFrames> frames) : frames_(std::move(frames)) {}

int QtPicture::Width() const { return frames_->frames.front().width(); }
int QtPicture::Height() const { return frames_->frames.front().height(); }

int QtPicture::FrameDelay(int frame) const {
  if (frame < 0 || frame >= FrameCount()) return 0;
  return frames_->delays[static_cast<std::size_t>(frame)];
}

const QImage& QtPicture::Frame(int frame) const {
  const int last = FrameCount() - 1;
  return frames_->frames[static_cast<std::size_t>(std::clamp(frame, 0, last))];
}

QImage QtPicture::Stretched(int frame, int width, int height) const {
  const QImage& source = Frame(frame);
  if (source.width() == width && source.height() == height) return source;
  const std::size_t i = static_cast<std::size_t>(std::clamp(frame, 0, FrameCount() - 1));
  std::lock_guard lock(frames_->mutex);
  std::vector<QImage>& stretched = frames_->stretched;
  if (stretched.size() < frames_->frames.size()) stretched.resize(frames_->frames.size());
  QImage& copy = stretched[i];
  if (copy.width() != width || copy.height() != height) {
    // Painted, not QImage::scaled: the copy must hold exactly the pixels a stretched draw gives.
    copy = NewLargeImage(QSize(width, height), source.format());
    copy.fill(Qt::transparent);
    QPainter painter(&copy);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(0, 0, width, height), source, QRectF(0, 0, source.width(), source.height()));
  }
  return copy;
}

namespace {

// Decoded pictures by path. The page draws its frames, buttons and animations on every paint,
// and decoding them each time cost more than all the text; a file is decoded again only when
// its size or modification time changes, so a picture replaced on disk still shows at once.
// Frames are kept in the format the page's surface paints fastest.
class DecodedPictures {
 public:
  std::unique_ptr<Picture> Load(std::u16string_view path) {
    const QString name = ToQString(path);
    const std::optional<FileStamp> stamp = StampFile(path);
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (!stamp) {
      if (it != entries_.end()) Forget(it);
      return nullptr;
    }
    if (it == entries_.end() || it->second.stamp != *stamp) {
      if (it != entries_.end()) Forget(it);
      it = entries_.emplace(name, Decode(name, *stamp)).first;
      bytes_ += it->second.bytes;
    }
    it->second.lastUse = ++uses_;
    const Entry& entry = it->second;
    std::unique_ptr<Picture> picture = entry.frames ? std::make_unique<QtPicture>(entry.frames) : nullptr;
    Trim();
    return picture;
  }

 private:
  struct Entry {
    FileStamp stamp;
    std::shared_ptr<DecodedFrames> frames;  // null: the file cannot be decoded
    qint64 bytes = 0;
    std::uint64_t lastUse = 0;
  };
  static constexpr qint64 kMaxBytes = 256LL << 20;

  static Entry Decode(const QString& name, const FileStamp& stamp) {
    Entry entry;
    entry.stamp = stamp;
    QImageReader reader(name);
    if (!reader.canRead()) return entry;
    auto decoded = std::make_shared<DecodedFrames>();
    // A GIF reader cannot jump between frames, so every frame is read in order.
    for (;;) {
      // The reader fills a buffer of the picture's size and format instead of making its own.
      QImage frame = NewLargeImage(reader.size(), reader.imageFormat());
      if (!reader.read(&frame)) break;
      decoded->delays.push_back(std::max(0, reader.nextImageDelay()));
      frame = frame.convertToFormat(frame.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
      // Twice: room for the frame's stretched copy.
      entry.bytes += 2 * frame.sizeInBytes();
      decoded->frames.push_back(std::move(frame));
      if (!reader.supportsAnimation() || !reader.canRead()) break;
    }
    if (!decoded->frames.empty()) entry.frames = std::move(decoded);
    return entry;
  }

  void Forget(std::map<QString, Entry>::iterator it) {
    bytes_ -= it->second.bytes;
    entries_.erase(it);
  }

  // Drops the pictures used longest ago while the cache is over its budget; the one just used
  // stays even when it alone is larger.
  void Trim() {
    while (bytes_ > kMaxBytes && entries_.size() > 1) {
      auto oldest = entries_.begin();
      for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
      Forget(oldest);
    }
  }

  std::mutex mutex_;
  std::map<QString, Entry> entries_;
  qint64 bytes_ = 0;
  std::uint64_t uses_ = 0;
};

}  // namespace

std::unique_ptr<Picture> QtPictureSource::Load(std::u16string_view path) {
  static DecodedPictures pictures;
  return pictures.Load(path);
}

QtCanvas::QtCanvas(QImage& image) : width_(image.width()), height_(image.height()), painter_(&image) {
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QFont QtCanvas::MakeFont(const FontSpec& request) {
  const QString face = ToQString(request.face);
  QFont font(face);
  font.setWeight(request.extraBold ? QFont::ExtraBold : QFont::Normal);
  font.setStyleHint(QFont::Serif);
  const int pixels = static_cast<int>(std::lround(request.height * FitOf(face).emPerCell));
  font.setPixelSize(std::max(1, pixels));
  return font;
}

void QtCanvas::SetFont(const FontSpec& font) {
  if (hasFont_ && fonts_[current_].request == font) return;
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i].request == font) {
      current_ = i;
      hasFont_ = true;
      painter_.setFont(fonts_[i].font);
      return;
    }
  }
  CachedFont entry{font, MakeFont(font), 0};
  entry.ascent = font.height * FitOf(ToQString(font.face)).baselinePerCell;
  fonts_.push_back(std::move(entry));
  current_ = fonts_.size() - 1;
  hasFont_ = true;
  painter_.setFont(fonts_[current_].font);
}

const QtCanvas::CachedFont& QtCanvas::Current() {
  if (!hasFont_) SetFont(FontSpec{u"", 16, 0});
  return fonts_[current_];
}

void QtCanvas::FillRect(const IntRect& rect, Colour colour) {
  painter_.fillRect(QRect(rect.left, rect.top, rect.width(), rect.height()), ToQColor(colour));
}

void QtCanvas::DrawAt(double x, double y, const QString& text, Colour colour) {
  const CachedFont& font = Current();
  painter_.setPen(ToQColor(colour));
  if (font.request.escapement == 0) {
    painter_.drawText(QPointF(x, y + font.ascent), text);
    return;
  }
  painter_.save();
  painter_.translate(x, y);
  painter_.rotate(-font.request.escapement / 10.0);
  painter_.drawText(QPointF(0, font.ascent), text);
  painter_.restore();
}

void QtCanvas::DrawText(double x, double y, std::u16string_view text, Colour colour,
                        std::optional<Colour> background) {
  const QString q = ToDrawnText(text);
  if (background) {
    const CachedFont& font = Current();
    const double advance = QFontMetricsF(font.font).horizontalAdvance(q);
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(-font.request.escapement / 10.0);
    painter_.fillRect(QRectF(0, 0, advance, font.request.height), ToQColor(*background));
    painter_.restore();
  }
  DrawAt(x, y, q, colour);
}

void QtCanvas::DrawTextCentred(const DoubleRect& cell, std::u16string_view text, Colour colour) {
  const QString q = ToDrawnText(text);
  const double advance = QFontMetricsF(Current().font).horizontalAdvance(q);
  DrawAt(cell.left + (cell.right - cell.left - advance) / 2, cell.top, q, colour);
}

void QtCanvas::DrawTextInCell(const DoubleRect& cell, std::u16string_view text, Colour colour, CellAlign align) {
  const QString q = ToQString(text);
  const CachedFont& font = Current();
  const QFontMetricsF metrics(font.font);
  painter_.setPen(ToQColor(colour));
  if (align == CellAlign::End) {
    painter_.drawText(QPointF(cell.right - metrics.horizontalAdvance(q), cell.top + font.ascent), q);
    return;
  }
  const QRectF ink = metrics.tightBoundingRect(q);  // about the baseline origin
  const double x = (cell.left + cell.right) / 2 - (ink.left() + ink.right()) / 2;
  const double baseline = (cell.top + cell.bottom) / 2 - (ink.top() + ink.bottom()) / 2;
  painter_.drawText(QPointF(x, baseline), q);
}

void QtCanvas::RoundRect(const IntRect& rect, int cornerWidth, int cornerHeight, const Picture* pattern,
                         const Pen* outline) {
  painter_.save();
  painter_.setBrushOrigin(0, 0);
  if (pattern) {
    painter_.setBrush(QBrush(static_cast<const QtPicture*>(pattern)->Frame(0)));
  } else {
    painter_.setBrush(Qt::NoBrush);
  }
  if (outline) {
    painter_.setPen(ToQPen(*outline));
  } else {
    painter_.setPen(Qt::NoPen);
  }
  // The outline runs inside the rectangle, as the right and bottom edges are exclusive.
  const QRectF area(rect.left, rect.top, rect.width() - (outline ? 1 : 0), rect.height() - (outline ? 1 : 0));
  painter_.drawRoundedRect(area, cornerWidth / 2.0, cornerHeight / 2.0);
  painter_.restore();
}

void QtCanvas::Ellipse(const IntRect& rect, const Pen& pen) {
  painter_.save();
  painter_.setBrush(Qt::NoBrush);
  painter_.setPen(ToQPen(pen));
  painter_.drawEllipse(QRectF(rect.left, rect.top, rect.width() - 1, rect.height() - 1));
  painter_.restore();
}

void QtCanvas::Line(int x1, int y1, int x2, int y2, const Pen& pen) {
  painter_.save();
  painter_.setPen(ToQPen(pen));
  painter_.drawLine(x1, y1, x2, y2);
  painter_.restore();
}

void QtCanvas::DrawPicture(const Picture& picture, int frame, const IntRect& target) {
  const QtPicture& decoded = static_cast<const QtPicture&>(picture);
  if (target.width() <= 0 || target.height() <= 0) {
    const QImage& image = decoded.Frame(frame);
    painter_.drawImage(QRectF(target.left, target.top, target.width(), target.height()), image,
                       QRectF(0, 0, image.width(), image.height()));
    return;
  }
  painter_.drawImage(QPoint(target.left, target.top),
                     decoded.Stretched(frame, target.width(), target.height()));
}

void QtCanvas::SetClip(std::optional<IntRect> clip) {
  if (clip) {
    painter_.setClipRect(QRect(clip->left, clip->top, clip->width(), clip->height()));
  } else {
    painter_.setClipping(false);
  }
}

const LatinAdvances& QtGlyphMetrics::Latin(std::u16string_view face, int cellSize) {
  cellSize = std::max(1, cellSize);
  std::unique_ptr<LatinAdvances>& advances = measured_[{std::u16string(face), cellSize}];
  if (!advances) {
    advances = std::make_unique<LatinAdvances>();
    const QFontMetricsF metrics(QtCanvas::MakeFont(FontSpec{std::u16string(face), cellSize, 0}));
    for (std::size_t i = 0; i < advances->em.size(); ++i) {
      const QChar ch(static_cast<char16_t>(LatinAdvances::kFirst + i));
      advances->em[i] = static_cast<float>(metrics.horizontalAdvance(ch) / cellSize);
    }
  }
  return *advances;
}

}  // namespace zerrin
