#include "platform/qt_canvas.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace zerrin {
namespace {

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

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

QtPicture::QtPicture(std::vector<QImage> frames, std::vector<int> delays)
    : frames_(std::move(frames)), delays_(std::move(delays)) {
  delays_.resize(frames_.size(), 0);
}

int QtPicture::Width() const { return frames_.front().width(); }
int QtPicture::Height() const { return frames_.front().height(); }

int QtPicture::FrameDelay(int frame) const {
  if (frame < 0 || frame >= FrameCount()) return 0;
  return delays_[static_cast<std::size_t>(frame)];
}

const QImage& QtPicture::Frame(int frame) const {
  const int last = FrameCount() - 1;
  return frames_[static_cast<std::size_t>(std::clamp(frame, 0, last))];
}

std::unique_ptr<Picture> QtPictureSource::Load(std::u16string_view path) {
  QImageReader reader(ToQString(path));
  if (!reader.canRead()) return nullptr;
  std::vector<QImage> frames;
  std::vector<int> delays;
  // A GIF reader cannot jump between frames, so every frame is read in order.
  for (;;) {
    QImage frame = reader.read();
    if (frame.isNull()) break;
    delays.push_back(std::max(0, reader.nextImageDelay()));
    frames.push_back(std::move(frame));
    if (!reader.supportsAnimation() || !reader.canRead()) break;
  }
  if (frames.empty()) return nullptr;
  return std::make_unique<QtPicture>(std::move(frames), std::move(delays));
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
  const QString q = ToQString(text);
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
  const QString q = ToQString(text);
  const double advance = QFontMetricsF(Current().font).horizontalAdvance(q);
  DrawAt(cell.left + (cell.right - cell.left - advance) / 2, cell.top, q, colour);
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
  const QImage& image = static_cast<const QtPicture&>(picture).Frame(frame);
  painter_.drawImage(QRectF(target.left, target.top, target.width(), target.height()), image,
                     QRectF(0, 0, image.width(), image.height()));
}

}  // namespace zerrin
