/*
 * Draws the shared ornaments: a key-fret hook stroked on a 4 x 4 grid, a soft shadow made by
 * drawing a rounded rectangle on a reduced canvas and stretching it back, a paper panel whose
 * texture comes from PaintPaper and is clipped to a rounded rectangle, and a fixed table of
 * colourways. KeyFret works inside the caller's painter and restores its state. SoftShadow and
 * PaperPanel open their own painter on the image they are given.
 */
#include "ornament.h"

#include <QPainterPath>

#include <cmath>

namespace zerrin::assets {

void KeyFret(QPainter& p, const QRectF& cell, const QColor& colour, double width, int turn) {
  // A squared spiral drawn on a 4 x 4 grid of the cell, starting at the outer corner.
  static const QPointF kSpiral[] = {{0, 4}, {0, 0}, {4, 0}, {4, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 2}};
  // The save and restore pair keeps the translation, rotation, pen and brush from reaching the
  // caller's later drawing.
  p.save();
  p.translate(cell.center());
  // Rotating about the cell centre keeps the hook inside the cell for every quarter turn.
  p.rotate(90.0 * turn);
  // The grid is 4 units wide, but dividing by 4.6 leaves a margin for the pen. A 46-pixel cell
  // gives 10 pixels a unit and a 40-pixel spiral.
  const double sx = cell.width() / 4.6, sy = cell.height() / 4.6;
  QPainterPath path;
  for (std::size_t i = 0; i < std::size(kSpiral); ++i) {
    // Subtracting 2 centres the 0..4 grid on the origin. For example, (0, 4) becomes (-2 sx, 2
    // sy).
    const QPointF q((kSpiral[i].x() - 2) * sx, (kSpiral[i].y() - 2) * sy);
    if (i == 0) path.moveTo(q); else path.lineTo(q);
  }
  p.setBrush(Qt::NoBrush);
  // Square caps and mitre joins keep the right-angle corners of the meander sharp.
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(path);
  p.restore();
}

void SoftShadow(QImage& image, const QRectF& rect, double radius, const QColor& colour, double blur) {
  // A larger blur gives a smaller canvas and so a softer enlargement. A blur of 4 or less gives
  // 0.5, 10 gives 0.2, and 25 or more is held at 0.08.
  const double s = std::clamp(2.0 / std::max(1.0, blur), 0.08, 0.5);
  QImage small(std::max(1, static_cast<int>(image.width() * s)), std::max(1, static_cast<int>(image.height() * s)),
               QImage::Format_ARGB32_Premultiplied);
  small.fill(Qt::transparent);
  {
    // This painter is scoped so that it ends, and the small image is complete, before it is scaled
    // up.
    QPainter sp(&small);
    sp.setRenderHint(QPainter::Antialiasing);
    // Scaling by s lets callers pass rect in full-size image coordinates.
    sp.scale(s, s);
    sp.setPen(Qt::NoPen);
    sp.setBrush(colour);
    sp.drawRoundedRect(rect, radius, radius);
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The stretched shadow is composited over what the image already holds rather than replacing it.
  p.drawImage(QRectF(0, 0, image.width(), image.height()),
              small.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void PaperPanel(QImage& image, const QRectF& rect, double radius, const PaperLook& look,
                std::uint32_t seed, int alpha) {
  // The texture is only as large as the panel and is placed at the panel's corner, so its vignette
  // centres on the panel.
  QImage face(rect.size().toSize(), QImage::Format_RGB32);
  PaintPaper(face, look, seed);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(rect, radius, radius);
  p.setClipPath(clip);
  // Converts alpha from 0..255 to an opacity of 0..1.
  p.setOpacity(alpha / 255.0);
  p.drawImage(rect.topLeft(), face);
}

const std::vector<Colourway>& Colourways() {
  // A function-local static is built on the first call and then shared. Each entry is ground,
  // accent and deep, in that order.
  static const std::vector<Colourway> kWays = {
      {QColor(246, 239, 224), QColor(178, 52, 40), QColor(120, 30, 24)},    // ivory, vermilion
      {QColor(238, 240, 244), QColor(42, 70, 120), QColor(24, 40, 76)},     // moon white, indigo
      {QColor(222, 236, 224), QColor(46, 120, 96), QColor(26, 76, 60)},     // celadon, jade
      {QColor(242, 232, 212), QColor(120, 80, 46), QColor(76, 48, 26)},     // beige, walnut
      {QColor(230, 238, 244), QColor(40, 110, 140), QColor(20, 68, 92)},    // pale blue, teal
      {QColor(244, 228, 232), QColor(150, 56, 92), QColor(98, 30, 60)},     // rose, plum
      {QColor(236, 236, 232), QColor(60, 60, 64), QColor(30, 30, 34)},      // grey, ink
      {QColor(248, 238, 208), QColor(176, 124, 36), QColor(118, 78, 20)},   // straw, gold
      {QColor(240, 244, 240), QColor(34, 112, 110), QColor(18, 70, 70)},    // white, turquoise
      {QColor(248, 232, 214), QColor(196, 90, 40), QColor(130, 54, 22)},    // apricot, persimmon
  };
  return kWays;
}

}  // namespace zerrin::assets
