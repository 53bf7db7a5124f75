// Panel pictures and rules:
// - control/IMG/Pram/默认/N.png, N = 1..60, the pictures drawn panels use by number:
//   1-9 bars, 10-19 framed cards, 20-28 list panels, 29 the search bar, 30-39 translucent
//   ribbons, 40-49 labels, 50-60 borders with a clear centre.
// - control/IMG/Pram/竹简/N.jpg, N = 1..60: bundles of bamboo slips (the layer list).
// - control/IMG/竖栏/<style>/1.png a column rule, 2.png a page of columns;
//   control/IMG/行线/<style>/1.png a row line, 2.png a ruled page.

#include "generator.h"
#include "ornament.h"
#include "paint_kit.h"
#include "scenery.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zerrin::assets {
namespace {

// Builds the numbered panel pictures, the bamboo-slip pictures and the ruled column and row
// overlays, then queues them. AddFrameJobs sends each number from 1 to 60 both through
// PanelPicture, which passes it by range to one painter, and through BambooSlips. Each of the four
// RuleStyle entries yields a single rule and a full page, for both columns and rows. Painters that
// use Colourways index them with the number minus the start of their range, so neighbouring
// numbers step through the colourways in order. Bar writes every pixel itself, BambooSlips starts
// from an opaque RGB32 paper ground, and the other painters start from Transparent.
QImage Transparent(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so it must be filled before only part of it is drawn
  // on.
  img.fill(Qt::transparent);
  return img;
}

// 1-9: full-width bars. Lacquer-like gradients with a fine thread texture and a gilt rule.
QImage Bar(int n) {
  struct Look { QColor top, bottom, rule; };
  static const Look kLooks[] = {
      {QColor(62, 52, 48), QColor(34, 28, 26), QColor(196, 160, 96)},     // 1 top bar: ink lacquer
      {QColor(238, 228, 206), QColor(220, 206, 178), QColor(150, 110, 70)}, // 2 second row: parchment
      {QColor(228, 216, 190), QColor(206, 190, 160), QColor(140, 98, 60)},  // 3 button strip
      {QColor(50, 44, 42), QColor(28, 24, 22), QColor(170, 130, 70)},       // 4 bottom bar
      {QColor(150, 44, 34), QColor(104, 26, 20), QColor(222, 180, 100)},    // 5 vermilion lacquer
      {QColor(40, 62, 100), QColor(22, 36, 64), QColor(200, 170, 110)},     // 6 indigo
      {QColor(70, 120, 100), QColor(40, 80, 66), QColor(220, 200, 140)},    // 7 jade
      {QColor(120, 84, 54), QColor(80, 54, 34), QColor(220, 186, 120)},     // 8 rosewood
      {QColor(244, 240, 232), QColor(226, 220, 208), QColor(120, 120, 124)}, // 9 plain silk
  };
  const Look& look = kLooks[(n - 1) % 9];
  const int w = 1000, h = 60;
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  // Seeding with n * 31 gives each bar its own texture.
  const Noise noise(static_cast<std::uint32_t>(n) * 31);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    // The base colour blends from top at y = 0 to bottom at y = 59.
    const QColor base = Mix(look.top, look.bottom, double(y) / (h - 1));
    for (int x = 0; x < w; ++x) {
      // Noise stretched 3 px across and 40 px down gives streaks that run along the bar. The clamp
      // matters on light bars: for example, a red of 244 times f = 1.05 gives 256, which is
      // clamped to 255.
      const double f = 1.0 + 0.025 * noise.At(x / 3.0, y / 40.0) + 0.02 * noise.Fbm(x / 200.0, y / 200.0, 2) +
                       0.015 * (Grain(static_cast<std::uint32_t>(n), x, y) - 0.5);
      line[x] = qRgb(std::clamp(int(base.red() * f), 0, 255), std::clamp(int(base.green() * f), 0, 255),
                     std::clamp(int(base.blue() * f), 0, 255));
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A faint band of key-frets along the bar, then the gilt rules.
  for (double x = 6; x < w; x += 26) KeyFret(p, QRectF(x, h / 2.0 - 8, 16, 16), WithAlpha(look.rule, 34), 1.4, 0);
  p.setPen(QPen(WithAlpha(Scale(look.top, 1.5), 90), 1));
  p.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
  p.setPen(QPen(look.rule, 2));
  // A 2 px gilt rule at y = 56 is followed by a fainter 1 px line at y = 58.5.
  p.drawLine(QPointF(0, h - 4), QPointF(w, h - 4));
  p.setPen(QPen(WithAlpha(look.rule, 120), 1));
  p.drawLine(QPointF(0, h - 1.5), QPointF(w, h - 1.5));
  return img;
}

// 10-19: a card on paper with a double rule and key-fret corners, casting a soft shadow.
QImage Card(int n) {
  // Number 10 takes colourway 0, 11 takes colourway 1, and so on.
  const Colourway& cw = Colourways()[(n - 10) % Colourways().size()];
  const int w = 400, h = 300;
  QImage img = Transparent(w, h);
  const QRectF face(8, 6, w - 16, h - 16);
  SoftShadow(img, face.translated(0, 3), 12, QColor(0, 0, 0, 90), 6);
  PaperPanel(img, face, 12, {cw.ground, 0.04, 0.02, 600, 0.05}, static_cast<std::uint32_t>(n) * 17);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(cw.accent, 2.2));
  p.drawRoundedRect(face.adjusted(8, 8, -8, -8), 6, 6);
  p.setPen(QPen(WithAlpha(cw.accent, 150), 1));
  p.drawRect(face.adjusted(15, 15, -15, -15));
  const double c = 22;
  // The last argument runs from 0 to 3 clockwise, starting at the top-left corner, giving one fret
  // per corner.
  KeyFret(p, QRectF(face.left() + 18, face.top() + 18, c, c), cw.accent, 2, 0);
  KeyFret(p, QRectF(face.right() - 18 - c, face.top() + 18, c, c), cw.accent, 2, 1);
  KeyFret(p, QRectF(face.right() - 18 - c, face.bottom() - 18 - c, c, c), cw.accent, 2, 2);
  KeyFret(p, QRectF(face.left() + 18, face.bottom() - 18 - c, c, c), cw.accent, 2, 3);
  return img;
}

// 20-28: a tall list panel with a coloured title band.
QImage ListPanel(int n) {
  const Colourway& cw = Colourways()[(n - 20) % Colourways().size()];
  const int w = 300, h = 480;
  QImage img = Transparent(w, h);
  const QRectF face(6, 4, w - 12, h - 12);
  SoftShadow(img, face.translated(0, 3), 12, QColor(0, 0, 0, 80), 6);
  PaperPanel(img, face, 12, {cw.ground, 0.035, 0.02, 500, 0.04}, static_cast<std::uint32_t>(n) * 19, 240);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath band;
  band.addRoundedRect(face, 12, 12);
  QPainterPath top;
  top.addRect(QRectF(face.left(), face.top(), face.width(), 44));
  QLinearGradient g(0, face.top(), 0, face.top() + 44);
  g.setColorAt(0, Scale(cw.accent, 1.15));
  g.setColorAt(1, cw.deep);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  // Intersecting the rounded outline with the 44 px top rectangle gives a band with the panel's
  // rounded top corners and a straight lower edge.
  p.drawPath(band.intersected(top));
  p.setPen(QPen(WithAlpha(Mix(cw.accent, Qt::white, 0.6), 200), 1));
  for (double x = face.left() + 12; x < face.right() - 24; x += 22)
    KeyFret(p, QRectF(x, face.top() + 14, 14, 14), WithAlpha(Mix(cw.accent, Qt::white, 0.5), 110), 1.3);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(cw.accent, 1.6));
  p.drawRoundedRect(face.adjusted(0.8, 0.8, -0.8, -0.8), 12, 12);
  p.setPen(QPen(WithAlpha(cw.accent, 90), 1));
  // The list lines fall every 36 px from y = 84 and stop more than 10 px above the bottom. With
  // the face ending at 472, that makes 11 lines, the last at y = 444.
  for (double y = face.top() + 44 + 36; y < face.bottom() - 10; y += 36)
    p.drawLine(QPointF(face.left() + 14, y), QPointF(face.right() - 14, y));
  return img;
}

// 29: the search bar, an input capsule with an inset field.
QImage SearchBar() {
  const int w = 600, h = 48;
  QImage img = Transparent(w, h);
  const QRectF face(3, 3, w - 6, h - 8);
  SoftShadow(img, face.translated(0, 2), face.height() / 2, QColor(0, 0, 0, 70), 4);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, face.top(), 0, face.bottom());
  g.setColorAt(0, QColor(252, 249, 242));
  g.setColorAt(1, QColor(238, 230, 214));
  p.setBrush(g);
  p.setPen(QPen(QColor(150, 112, 74), 1.8));
  // A corner radius of half the height makes both ends round, giving a capsule.
  p.drawRoundedRect(face, face.height() / 2, face.height() / 2);
  // The field stops 52 px short of the right end, which leaves that part of the capsule plain.
  const QRectF field = face.adjusted(12, 6, -52, -6);
  QLinearGradient fg(0, field.top(), 0, field.bottom());
  // The darker top of the gradient makes the field look sunk into the capsule.
  fg.setColorAt(0, QColor(226, 218, 204));
  fg.setColorAt(0.25, QColor(252, 251, 248));
  fg.setColorAt(1, QColor(255, 255, 255));
  p.setBrush(fg);
  p.setPen(QPen(QColor(200, 184, 160), 1));
  p.drawRoundedRect(field, field.height() / 2, field.height() / 2);
  return img;
}

// 30-39: translucent silk ribbons fading out at both ends, with clouds at the ends.
QImage Ribbon(int n) {
  const Colourway& cw = Colourways()[(n - 30) % Colourways().size()];
  const int w = 1000, h = 120;
  QImage img = Transparent(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient across(0, 0, w, 0);
  const QColor body = Mix(cw.ground, cw.accent, 0.12);
  // The alpha rises from 0 to 205 over the first tenth and falls back over the last tenth, so the
  // ribbon fades out at both ends.
  across.setColorAt(0.0, WithAlpha(body, 0));
  across.setColorAt(0.1, WithAlpha(body, 205));
  across.setColorAt(0.9, WithAlpha(body, 205));
  across.setColorAt(1.0, WithAlpha(body, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(across);
  p.drawRoundedRect(QRectF(0, 14, w, h - 28), 20, 20);
  QLinearGradient rule(0, 0, w, 0);
  rule.setColorAt(0.0, WithAlpha(cw.accent, 0));
  // The rules fade out over the outer 15 percent, a little further in than the body fades.
  rule.setColorAt(0.15, WithAlpha(cw.accent, 200));
  rule.setColorAt(0.85, WithAlpha(cw.accent, 200));
  rule.setColorAt(1.0, WithAlpha(cw.accent, 0));
  p.setPen(QPen(QBrush(rule), 1.5));
  p.drawLine(QPointF(0, 22), QPointF(w, 22));
  p.drawLine(QPointF(0, h - 22), QPointF(w, h - 22));
  PaintCloud(p, QPointF(80, h / 2.0), 70, WithAlpha(Mix(cw.ground, Qt::white, 0.5), 180),
             WithAlpha(cw.accent, 170), false);
  PaintCloud(p, QPointF(w - 80, h / 2.0), 70, WithAlpha(Mix(cw.ground, Qt::white, 0.5), 180),
             WithAlpha(cw.accent, 170), true);
  return img;
}

// 40-49: small labels, a pill in the accent colour with a light rim.
QImage Label(int n) {
  const Colourway& cw = Colourways()[(n - 40) % Colourways().size()];
  const int w = 160, h = 48;
  QImage img = Transparent(w, h);
  const QRectF face(3, 3, w - 6, h - 8);
  SoftShadow(img, face.translated(0, 2), 12, QColor(0, 0, 0, 80), 4);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, face.top(), 0, face.bottom());
  g.setColorAt(0, Scale(cw.accent, 1.18));
  g.setColorAt(1, cw.deep);
  p.setBrush(g);
  p.setPen(QPen(WithAlpha(Mix(cw.accent, Qt::white, 0.55), 220), 1.4));
  p.drawRoundedRect(face, 12, 12);
  p.setPen(QPen(WithAlpha(Qt::white, 70), 1));
  p.drawLine(QPointF(face.left() + 12, face.top() + 3), QPointF(face.right() - 12, face.top() + 3));
  return img;
}

// 50-60: borders with a clear centre: a band of key-frets between two rules.
QImage Border(int n) {
  const Colourway& cw = Colourways()[(n - 50) % Colourways().size()];
  const int w = 800, h = 600;
  QImage img = Transparent(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Number 60 gets a narrow 10 px band and, because of the check below, no frets or corner bosses.
  const double band = n == 60 ? 10 : 30;
  const QRectF outer(2, 2, w - 4, h - 4);
  const QRectF inner = outer.adjusted(band, band, -band, -band);
  QPainterPath ring;
  ring.addRect(outer);
  // QPainterPath fills with the odd-even rule by default, so the inner rectangle becomes a hole
  // and the centre stays clear.
  ring.addRect(inner);
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(cw.ground, 235));
  p.drawPath(ring);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(cw.accent, 2.5));
  p.drawRect(outer);
  p.setPen(QPen(cw.accent, 1.5));
  p.drawRect(inner);
  if (n != 60) {
    // With band = 30, each cell is 20 px, leaving 5 px between a fret and each rule.
    const double cell = band - 10;
    // The frets step 26 px along the top and bottom between the corner squares. The last argument,
    // 0 to 3, differs on each of the four sides.
    for (double x = outer.left() + band; x + cell < outer.right() - band; x += cell + 6) {
      KeyFret(p, QRectF(x, outer.top() + 5, cell, cell), cw.accent, 1.6, 0);
      KeyFret(p, QRectF(x, outer.bottom() - 5 - cell, cell, cell), cw.accent, 1.6, 2);
    }
    for (double y = outer.top() + band; y + cell < outer.bottom() - band; y += cell + 6) {
      KeyFret(p, QRectF(outer.left() + 5, y, cell, cell), cw.accent, 1.6, 3);
      KeyFret(p, QRectF(outer.right() - 5 - cell, y, cell, cell), cw.accent, 1.6, 1);
    }
    for (QPointF c : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
      // Each corner point moves half a band toward the middle; the top-left corner (2, 2) becomes
      // (17, 17). The 9 px bosses sit in the corner squares that the fret runs leave free.
      const QPointF centre = c + QPointF(c.x() < w / 2 ? band / 2 : -band / 2, c.y() < h / 2 ? band / 2 : -band / 2);
      p.setPen(QPen(cw.accent, 1.5));
      p.setBrush(cw.deep);
      p.drawEllipse(centre, band * 0.3, band * 0.3);
    }
  }
  return img;
}

// The checks run in ascending order, so each one only sets the upper end of its range. For
// example, 29 goes to SearchBar and 35 goes to Ribbon. Every number from 50 up, including any
// above 60, goes to Border.
QImage PanelPicture(int n) {
  if (n <= 9) return Bar(n);
  if (n <= 19) return Card(n);
  if (n <= 28) return ListPanel(n);
  if (n == 29) return SearchBar();
  if (n <= 39) return Ribbon(n);
  if (n <= 49) return Label(n);
  return Border(n);
}

// A bundle of bamboo slips tied with two cords.
QImage BambooSlips(int n) {
  Random rng(static_cast<std::uint32_t>(n) * 101);
  // The slip count runs from 8 to 14. For n = 1 there are 9 slips, so the picture is 9 x 22 + 8 =
  // 206 px wide.
  const int slips = 8 + n % 7;
  const int slipW = 22;
  const int w = slips * slipW + 8, h = 320;
  static const QColor kTones[] = {QColor(214, 186, 128), QColor(196, 170, 110), QColor(184, 188, 120),
                                  QColor(170, 130, 82)};
  const QColor tone = kTones[n % 4];
  QImage img(w, h, QImage::Format_RGB32);
  // The brown ground shows through the gaps between slips and beyond their uneven ends.
  PaintPaper(img, {QColor(88, 64, 44), 0.05, 0.03, 0, 0.2}, static_cast<std::uint32_t>(n));
  const Noise noise(static_cast<std::uint32_t>(n) * 7);
  for (int s = 0; s < slips; ++s) {
    // Each slip is 20 px wide inside its 22 px step, so a 2 px strip of ground shows between
    // neighbours.
    const int x0 = 4 + s * slipW + 1, x1 = x0 + slipW - 2;
    const int top = 6 + rng.Int(0, 6), bottom = h - 6 - rng.Int(0, 6);
    const QColor slipTone = Scale(tone, rng.Uniform(0.92, 1.06));
    for (int y = top; y < bottom; ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = x0; x < x1; ++x) {
        // Rounded across the slip, with lengthwise fibres and a few dark spots.
        const double u = (x - x0 + 0.5) / (x1 - x0) * 2 - 1;
        // At u = 0, round = 1.0; at u = 0.9 it is 1 - 0.144 - 0.12 ≈ 0.74. The outer 15 percent
        // drops sharply, so each slip reads as a rounded strip with bevelled edges.
        const double round = 1.0 - 0.22 * u * u * u * u - (std::abs(u) > 0.85 ? 0.12 : 0);
        const double fibre = 0.06 * noise.At(x * 1.7, y / 60.0) + 0.03 * noise.Fbm(x / 8.0, y / 90.0, 2);
        // The offset s * 9 moves each slip to a different part of the noise, so their spots do not
        // line up.
        const double spot = noise.Fbm(x / 14.0 + s * 9, y / 14.0, 2) > 0.55 ? -0.12 : 0;
        const double f = round + fibre + spot;
        line[x] = qRgb(std::clamp(int(slipTone.red() * f), 0, 255), std::clamp(int(slipTone.green() * f), 0, 255),
                       std::clamp(int(slipTone.blue() * f), 0, 255));
      }
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The two cords are tied at 16 and 84 percent of the height. Each one is drawn slip by slip as a
  // wavy curve, dark and thick, with a thin light copy 1 px higher as its sheen.
  for (double cy : {h * 0.16, h * 0.84}) {
    for (int s = 0; s < slips; ++s) {
      const double x = 4 + s * slipW;
      QPainterPath cord(QPointF(x, cy - 2));
      cord.cubicTo(QPointF(x + slipW * 0.3, cy + 4), QPointF(x + slipW * 0.7, cy - 4), QPointF(x + slipW, cy + 2));
      p.setPen(QPen(QColor(92, 58, 36), 4.2, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(cord);
      p.setPen(QPen(QColor(150, 104, 64), 1.4, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(cord.translated(0, -1));
    }
  }
  return img;
}

struct RuleStyle {
  const char* name;
  QColor colour;
  Qt::PenStyle pen;
  double width;
};

// Each name is also the folder that the style's rule pictures are written into.
const RuleStyle kRuleStyles[] = {
    {"默认", QColor(60, 60, 64, 150), Qt::SolidLine, 1.2},
    {"朱丝栏", QColor(190, 50, 40, 170), Qt::SolidLine, 1.4},
    {"乌丝栏", QColor(30, 30, 30, 200), Qt::SolidLine, 1.6},
    {"虚线", QColor(90, 90, 100, 150), Qt::DashLine, 1.2},
};

// A hand-ruled line: a little uneven in width along its length.
void RuledLine(QPainter& p, QPointF a, QPointF b, const RuleStyle& style) {
  // A dashed pen is drawn in one stroke, because splitting the line into segments would restart
  // the dash pattern in every segment.
  if (style.pen != Qt::SolidLine) {
    p.setPen(QPen(style.colour, style.width, style.pen, Qt::FlatCap));
    p.drawLine(a, b);
    return;
  }
  const int steps = 40;
  for (int i = 0; i < steps; ++i) {
    const double t0 = double(i) / steps, t1 = double(i + 1) / steps;
    // wob stays between 0.85 and 1.15. Its phase depends on the start point a, so parallel rules
    // do not swell in step.
    const double wob = 0.85 + 0.3 * (0.5 + 0.5 * std::sin(i * 1.7 + a.x() * 0.05 + a.y() * 0.03));
    // A flat cap makes segments meet end to end; caps that extend past the ends would overlap and
    // darken the joins in translucent colours.
    p.setPen(QPen(style.colour, style.width * wob, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a + (b - a) * t0, a + (b - a) * t1);
  }
}

QImage ColumnRule(const RuleStyle& style, bool page) {
  QImage img = page ? Transparent(1000, 1080) : Transparent(12, 1000);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (!page) {
    // The single rule is a 12 px strip with the line down its middle at x = 6.
    RuledLine(p, QPointF(6, 0), QPointF(6, 1000), style);
    return img;
  }
  const QRectF box(40, 130, 920, 900);
  RuleStyle frame = style;
  // The frame uses the same colour and pen as the columns but 2.2 times the width.
  frame.width *= 2.2;
  RuledLine(p, box.topLeft(), box.topRight(), frame);
  RuledLine(p, box.bottomLeft(), box.bottomRight(), frame);
  RuledLine(p, box.topLeft(), box.bottomLeft(), frame);
  RuledLine(p, box.topRight(), box.bottomRight(), frame);
  // The rules step 46 px leftward from x = 914 to 86, 19 in all. The loop stops before reaching x
  // = 40, where the frame already stands, so the box holds 20 columns of 46 px.
  for (double x = box.right() - 46; x > box.left() + 10; x -= 46)
    RuledLine(p, QPointF(x, box.top()), QPointF(x, box.bottom()), style);
  return img;
}

QImage RowLine(const RuleStyle& style, bool page) {
  QImage img = page ? Transparent(1000, 1080) : Transparent(1000, 8);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (!page) {
    RuledLine(p, QPointF(0, 4), QPointF(1000, 4), style);
    return img;
  }
  // There are 23 rows from y = 170 to 1050, each running from x = 30 to 970.
  for (double y = 130 + 40; y < 1060; y += 40) RuledLine(p, QPointF(30, y), QPointF(970, y), style);
  return img;
}

}  // namespace

void AddFrameJobs(std::vector<Job>& jobs) {
  for (int n = 1; n <= 60; ++n) {
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/Pram/默认/%1.png").arg(n), [n] { return PanelPicture(n); }));
    // The slip pictures are saved as JPEG, while the panels are PNG because they have transparent
    // areas.
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/Pram/竹简/%1.jpg").arg(n), [n] { return BambooSlips(n); }, 90));
  }
  for (const RuleStyle& style : kRuleStyles) {
    const QString name = QString::fromUtf8(style.name);
    // The lambdas capture a reference to an element of kRuleStyles, an array that lives for the
    // whole program, so the reference stays valid after the loop.
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/竖栏/%1/1.png").arg(name), [&style] { return ColumnRule(style, false); }));
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/竖栏/%1/2.png").arg(name), [&style] { return ColumnRule(style, true); }));
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/行线/%1/1.png").arg(name), [&style] { return RowLine(style, false); }));
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/行线/%1/2.png").arg(name), [&style] { return RowLine(style, true); }));
  }
}

}  // namespace zerrin::assets
