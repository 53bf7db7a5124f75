// Animated pendants: control/IMG/动态/1001.gif .. 1221.gif, small looping scenes in a shaped
// window (round, fan, begonia, octagon, arch, rounded square) with a wooden or gilt rim, and
// 2001.gif, the animated mount of the last scroll scenery. Fifteen scenes, each in fifteen
// variations of window, colours, size and pace. Every motion is periodic over the loop, so
// the last frame runs into the first without a jump.

#include "generator.h"
#include "gif_picture.h"
#include "mounts.h"
#include "ornament.h"
#include "paint_kit.h"
#include "scenery.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace zerrin::assets {
namespace {

constexpr double kTau = 2 * M_PI;
// Pendant indices run from 0 to kPendants - 1 and are saved as kFirstPendant plus the index.
constexpr int kPendants = 221;  // 1001 .. 1221
constexpr int kFirstPendant = 1001;

enum class Scene {
  Petals, Lantern, Candle, Clouds, Birds, Snow, Koi, Fireflies, Rain, Butterfly, MoonClouds,
  SkyLanterns, Leaves, Incense, MoonSea,
};
// kScenes must match the number of Scene values. It also sizes kTempo and is the divisor in
// MakePendant.
constexpr int kScenes = 15;

enum class Window { Round, Fan, Begonia, Octagon, Arch, Rounded };

// The picture settings MakePendant derives from an index. Background and Animate read them for
// every frame.
struct Pendant {
  Scene scene;
  int variant;
  int w, h;
  int frames;
  // There is one delay per frame, and MakePendant fills exactly `frames` of them.
  std::vector<std::uint16_t> delays;
  Window window;
  QColor rim;
  std::uint32_t seed;
};

// Returns the fractional part, also for negative values: -0.25 gives 0.75.
double Wrap01(double v) { return v - std::floor(v); }

// Loop noise: smooth random wobble that returns to its start after one loop.
double LoopNoise(const Noise& n, double t, double lane, double radius = 1.2) {
  // As t goes from 0 to 1, the sample point travels once round a circle in noise space, so t = 1
  // reads the same value as t = 0. A larger radius gives a faster wobble. The lane shifts the
  // circle's centre, so different lanes wobble independently.
  return n.At(std::cos(kTau * t) * radius + lane * 7.3, std::sin(kTau * t) * radius + lane * 3.1);
}

QPainterPath WindowPath(Window window, const QRectF& r) {
  QPainterPath path;
  const QPointF c = r.center();
  // s is the smaller side. The round shapes use it, so they stay circular in a tall rectangle.
  const double s = std::min(r.width(), r.height());
  switch (window) {
    case Window::Round:
      path.addEllipse(c, s / 2, s / 2);
      break;
    case Window::Fan: {
      // A round fan with its handle below.
      const double rr = s * 0.42;
      // The fan's disc sits 1 pixel below the top edge, and its handle starts 2 pixels inside the
      // disc's bottom so the two shapes overlap when united.
      const QPointF fc(c.x(), r.top() + rr + 1);
      path.addEllipse(fc, rr, rr);
      QPainterPath handle;
      handle.addRoundedRect(QRectF(c.x() - s * 0.035, fc.y() + rr - 2, s * 0.07, r.bottom() - fc.y() - rr + 1),
                            s * 0.03, s * 0.03);
      path = path.united(handle);
      break;
    }
    case Window::Begonia: {
      for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        QPainterPath lobe;
        // Four lobes, offset 0.2 s to the right, below, left and above, form the petals. The core
        // circle fills the centre between them.
        lobe.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * s * 0.2, s * 0.3, s * 0.3);
        path = path.united(lobe);
      }
      QPainterPath core;
      core.addEllipse(c, s * 0.36, s * 0.36);
      path = path.united(core);
      break;
    }
    case Window::Octagon: {
      QPolygonF oct;
      for (int k = 0; k < 8; ++k) {
        const double a = M_PI / 8 + k * M_PI / 4;
        // Vertices at π/8 + k·π/4 put flat sides at the top, bottom and sides. Dividing s/2 by
        // cos(π/8) makes the flat sides touch the square, and 0.98 pulls them in slightly.
        oct << c + QPointF(std::cos(a), std::sin(a)) * s / 2 / std::cos(M_PI / 8) * 0.98;
      }
      path.addPolygon(oct);
      path.closeSubpath();
      break;
    }
    case Window::Arch: {
      const double half = r.width() / 2;
      path.moveTo(r.left(), r.bottom());
      path.lineTo(r.left(), r.top() + half);
      // A semicircle whose diameter equals the width sweeps from the left end over the top to the
      // right. The straight sides start at top + half width to meet it.
      path.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
      path.lineTo(r.right(), r.bottom());
      path.closeSubpath();
      break;
    }
    case Window::Rounded:
      path.addRoundedRect(r, s * 0.16, s * 0.16);
      break;
  }
  // simplified() merges the overlapping subpaths into one outline. The rim stroke then follows
  // only the outer edge, not the interior seams.
  return path.simplified();
}

void Sky(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, const QColor& mid = QColor()) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  // The default QColor() is invalid, so a two-colour sky is drawn unless a middle colour is
  // passed.
  if (mid.isValid()) g.setColorAt(0.55, mid);
  g.setColorAt(1, bottom);
  p.fillRect(r, g);
}

// The alpha falls from `alpha` at the centre to a third of it at 40% of the radius, then to zero
// at the edge.
void Glow(QPainter& p, QPointF c, double r, const QColor& colour, int alpha) {
  QRadialGradient g(c, r);
  g.setColorAt(0, WithAlpha(colour, alpha));
  g.setColorAt(0.4, WithAlpha(colour, alpha / 3));
  g.setColorAt(1, WithAlpha(colour, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
}

void Petal(QPainter& p, QPointF c, double size, double angle, const QColor& colour) {
  p.save();
  p.translate(c);
  p.rotate(angle);
  // Two cubic halves, mirrored about the vertical axis, meet in a point at the top and make a
  // rounded base at 0.7 size.
  QPainterPath petal(QPointF(0, -size));
  petal.cubicTo(QPointF(size * 0.9, -size * 0.6), QPointF(size * 0.6, size * 0.8), QPointF(0, size * 0.7));
  petal.cubicTo(QPointF(-size * 0.6, size * 0.8), QPointF(-size * 0.9, -size * 0.6), QPointF(0, -size));
  QRadialGradient g(QPointF(0, size * 0.3), size * 1.3);
  g.setColorAt(0, Mix(colour, Qt::white, 0.6));
  g.setColorAt(1, colour);
  p.setPen(QPen(WithAlpha(Scale(colour, 0.75), 140), 0.6));
  p.setBrush(g);
  p.drawPath(petal);
  p.restore();
}

void MapleLeaf(QPainter& p, QPointF c, double size, double angle, const QColor& colour) {
  p.save();
  p.translate(c);
  p.rotate(angle);
  QPolygonF leaf;
  for (int k = 0; k < 10; ++k) {
    const double a = -M_PI / 2 + k * kTau / 10;
    // Ten vertices alternate between the full size and 0.45 of it, giving a five-pointed star
    // outline.
    const double r = (k % 2 == 0) ? size : size * 0.45;
    // Vertices 4 to 6 lie in the lower half and are squashed to 70% height, so the bottom lobes
    // sit shorter.
    leaf << QPointF(std::cos(a) * r, std::sin(a) * r * (k >= 4 && k <= 6 ? 0.7 : 1.0));
  }
  p.setPen(QPen(Scale(colour, 0.7), 0.7));
  p.setBrush(colour);
  p.drawPolygon(leaf);
  p.drawLine(QPointF(0, 0), QPointF(0, size * 0.9));
  p.restore();
}

void Koi(QPainter& p, QPointF c, double heading, double size, double wag, const QColor& colour) {
  p.save();
  p.translate(c);
  // The heading is in radians, while QPainter::rotate takes degrees.
  p.rotate(heading * 180 / M_PI);
  p.setPen(Qt::NoPen);
  // Tail first, so the body covers its root.
  QPainterPath tail(QPointF(-size * 0.45, 0));
  // wag moves the tail tips up and down by up to 0.12 size, and the tail's inner control point
  // moves with it.
  tail.lineTo(QPointF(-size * 0.85, -size * 0.22 + wag * size * 0.12));
  tail.quadTo(QPointF(-size * 0.7, wag * size * 0.1), QPointF(-size * 0.85, size * 0.22 + wag * size * 0.12));
  tail.closeSubpath();
  p.setBrush(WithAlpha(Mix(colour, Qt::white, 0.3), 220));
  p.drawPath(tail);
  QLinearGradient body(QPointF(0, -size * 0.2), QPointF(0, size * 0.2));
  body.setColorAt(0, Mix(colour, Qt::white, 0.35));
  body.setColorAt(1, colour);
  p.setBrush(body);
  p.drawEllipse(QPointF(0, 0), size * 0.5, size * 0.17);
  p.setBrush(QColor(250, 248, 240, 220));
  p.drawEllipse(QPointF(-size * 0.08, size * 0.02), size * 0.13, size * 0.07);
  p.setBrush(QColor(20, 20, 20));
  p.drawEllipse(QPointF(size * 0.36, -size * 0.06), size * 0.03, size * 0.03);
  p.drawEllipse(QPointF(size * 0.36, size * 0.06), size * 0.03, size * 0.03);
  p.restore();
}

void Butterfly(QPainter& p, QPointF c, double size, double open, double heading, const QColor& colour) {
  p.save();
  p.translate(c);
  p.rotate(heading);
  // Taking the absolute value lets the caller pass a cosine directly. The 0.15 floor keeps the
  // wings from shrinking to a line.
  const double sx = std::max(0.15, std::abs(open));
  for (int side : {-1, 1}) {
    p.save();
    // The side of -1 mirrors the wing drawing, so one set of paths makes both wings.
    p.scale(side * sx, 1);
    QPainterPath upper(QPointF(0, 0));
    upper.cubicTo(QPointF(size * 0.3, -size * 0.9), QPointF(size * 1.0, -size * 0.7), QPointF(size * 0.8, -size * 0.1));
    upper.closeSubpath();
    QPainterPath lower(QPointF(0, 0));
    lower.cubicTo(QPointF(size * 0.7, size * 0.1), QPointF(size * 0.7, size * 0.7), QPointF(size * 0.2, size * 0.6));
    lower.closeSubpath();
    p.setPen(QPen(Scale(colour, 0.5), 0.8));
    p.setBrush(colour);
    p.drawPath(upper);
    p.setBrush(Mix(colour, Qt::white, 0.35));
    p.drawPath(lower);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 180));
    p.drawEllipse(QPointF(size * 0.55, -size * 0.4), size * 0.09, size * 0.09);
    p.restore();
  }
  p.setPen(QPen(QColor(40, 30, 25), std::max(1.0, size * 0.1), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, -size * 0.3), QPointF(0, size * 0.4));
  p.setPen(QPen(QColor(40, 30, 25), 0.7));
  p.drawLine(QPointF(0, -size * 0.3), QPointF(-size * 0.25, -size * 0.65));
  p.drawLine(QPointF(0, -size * 0.3), QPointF(size * 0.25, -size * 0.65));
  p.restore();
}

void HangingLantern(QPainter& p, QPointF pivot, double length, double swing, double size,
                    const QColor& red, double flicker, bool glyph) {
  p.save();
  p.translate(pivot);
  // The rotation is about the pivot, so the string and the lantern swing together like a pendulum.
  // The swing is in degrees.
  p.rotate(swing);
  p.setPen(QPen(QColor(60, 40, 30), 1.2));
  p.drawLine(QPointF(0, 0), QPointF(0, length));
  // Moves the origin to the lantern's centre, which lies 0.55 size below the end of the string.
  p.translate(0, length + size * 0.55);
  // flicker is expected in 0..1, which gives a glow alpha of 90..140.
  Glow(p, QPointF(0, 0), size * 1.6, QColor(255, 170, 80), static_cast<int>(90 + 50 * flicker));
  const QColor gold(210, 168, 80);
  p.setPen(Qt::NoPen);
  p.setBrush(gold);
  p.drawRoundedRect(QRectF(-size * 0.3, -size * 0.62, size * 0.6, size * 0.14), 2, 2);
  p.drawRoundedRect(QRectF(-size * 0.3, size * 0.48, size * 0.6, size * 0.14), 2, 2);
  QRadialGradient body(QPointF(-size * 0.15, -size * 0.1), size * 0.8);
  body.setColorAt(0, Mix(red, QColor(255, 220, 120), 0.35 + 0.25 * flicker));
  body.setColorAt(1, Scale(red, 0.75));
  p.setBrush(body);
  p.drawEllipse(QPointF(0, 0), size * 0.62, size * 0.52);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(WithAlpha(Scale(red, 0.55), 160), 1));
  for (double k : {-0.6, -0.3, 0.0, 0.3, 0.6}) {
    // Five vertical ribs: each arc is a half ellipse whose width grows with |k|, bending left for
    // negative k and right for positive k. The 0.01 keeps the centre rib's rectangle from having
    // zero width.
    p.drawArc(QRectF(-size * 0.62 * std::abs(k), -size * 0.52, size * 1.24 * std::abs(k) + 0.01, size * 1.04),
              90 * 16, k < 0 ? 180 * 16 : -180 * 16);
  }
  if (glyph) {
    p.setFont(KaiFont(size * 0.5, true));
    p.setPen(QColor(250, 220, 130));
    p.drawText(QRectF(-size * 0.5, -size * 0.4, size, size * 0.8), Qt::AlignCenter, QStringLiteral("福"));
  }
  // Tassel.
  p.setPen(QPen(QColor(200, 40, 30), 1.2));
  for (int k = -2; k <= 2; ++k)
    p.drawLine(QPointF(k * size * 0.04, size * 0.62), QPointF(k * size * 0.06, size * 1.15));
  p.restore();
}

void Flame(QPainter& p, QPointF base, double height, double lean) {
  QPainterPath flame(base);
  // lean shifts only the tip sideways, so the base stays on the wick.
  const QPointF tip = base + QPointF(lean, -height);
  flame.cubicTo(base + QPointF(-height * 0.32, -height * 0.2), tip + QPointF(-height * 0.1, height * 0.45), tip);
  flame.cubicTo(tip + QPointF(height * 0.12, height * 0.45), base + QPointF(height * 0.32, -height * 0.2), base);
  QRadialGradient g(base + QPointF(0, -height * 0.25), height * 0.75);
  g.setColorAt(0, QColor(255, 255, 235));
  g.setColorAt(0.35, QColor(255, 226, 120));
  g.setColorAt(0.8, QColor(250, 140, 40));
  g.setColorAt(1, QColor(220, 80, 20));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(flame);
  p.setBrush(QColor(90, 120, 220, 150));
  p.drawEllipse(base + QPointF(0, -height * 0.06), height * 0.08, height * 0.1);
}

// Everything about one pendant that stays the same from frame to frame.
struct Stage {
  // A reference to the pendant. The Pendant must outlive the Stage, as the local variable in
  // WritePendant does.
  const Pendant& pd;
  // Painted once per pendant and copied under every frame's animation.
  QImage background;
  QRectF box;
  double s;  // the picture's smaller side
};

// Cycles through the palette by variant: with 4 colours, variants 1, 5 and 9 get the same one.
QColor Tint(int variant, const QColor* colours, int count) { return colours[variant % count]; }

QImage Background(const Pendant& pd) {
  QImage img(pd.w, pd.h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, pd.w, pd.h);
  const int v = pd.variant;
  // This Random is seeded with pd.seed, while Animate uses pd.seed + 99. The still scenery and the
  // moving particles therefore draw different numbers.
  Random rng(pd.seed);
  switch (pd.scene) {
    case Scene::Petals:
    case Scene::Leaves: {
      const QColor tops[] = {QColor(250, 244, 232), QColor(236, 242, 246), QColor(246, 236, 226), QColor(240, 240, 228)};
      Sky(p, r, Tint(v, tops, 4), Mix(Tint(v, tops, 4), QColor(210, 196, 170), 0.3));
      break;
    }
    case Scene::Lantern:
      Sky(p, r, QColor(26, 30, 64), QColor(120, 60, 70), QColor(60, 40, 80));
      break;
    case Scene::Candle:
      Sky(p, r, QColor(48, 32, 26), QColor(22, 16, 14));
      break;
    case Scene::Clouds: {
      const QColor tops[] = {QColor(96, 150, 210), QColor(120, 170, 220), QColor(230, 160, 120), QColor(110, 140, 180)};
      Sky(p, r, Tint(v, tops, 4), QColor(236, 240, 240));
      // The painter is ended before the image is handed to another painting function, because a
      // QImage can have only one active painter.
      p.end();
      MountainLook look;
      look.ink = QColor(70, 100, 120);
      look.farTint = QColor(160, 190, 210);
      look.strength = 0.75;
      look.layers = 2;
      look.top = 0.35;
      look.fade = 0.3;
      look.peaks = 2;
      PaintInkMountains(img, QRectF(0, pd.h * 0.5, pd.w, pd.h * 0.5), look, pd.seed);
      break;
    }
    case Scene::Birds: {
      const QColor tops[] = {QColor(250, 170, 110), QColor(240, 130, 120), QColor(250, 200, 140), QColor(200, 140, 170)};
      Sky(p, r, QColor(120, 90, 150), Tint(v, tops, 4), QColor(230, 130, 120));
      PaintMoon(p, QPointF(pd.w * 0.65, pd.h * 0.62), pd.w * 0.12, QColor(255, 220, 150), QColor(255, 200, 120));
      p.fillRect(QRectF(0, pd.h * 0.72, pd.w, pd.h * 0.28), QColor(60, 50, 80, 200));
      PaintRipples(p, QRectF(0, pd.h * 0.74, pd.w, pd.h * 0.2), 10, QColor(255, 210, 160), rng);
      break;
    }
    case Scene::Snow:
      Sky(p, r, QColor(20, 34, 70), QColor(70, 90, 130));
      PaintMoon(p, QPointF(pd.w * 0.72, pd.h * 0.25), pd.w * 0.07, QColor(240, 240, 230), QColor(200, 210, 240));
      PaintPine(p, QPointF(pd.w * 0.3, pd.h * 1.02), pd.h * 0.75, QColor(18, 30, 30), rng);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(236, 240, 248));
      p.drawEllipse(QPointF(pd.w * 0.5, pd.h * 1.15), pd.w * 0.9, pd.h * 0.3);
      break;
    case Scene::Koi: {
      const QColor waters[] = {QColor(40, 110, 120), QColor(30, 90, 110), QColor(50, 120, 100)};
      Sky(p, r, Mix(Tint(v, waters, 3), Qt::white, 0.2), Tint(v, waters, 3));
      const Noise n(pd.seed);
      // The painter is ended so the pixels can be edited directly through scanLine.
      p.end();
      for (int y = 0; y < pd.h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < pd.w; ++x) {
          // Near-zero contours of the noise are brightened into caustic lines. c = 0 gives 1.35
          // times and c = 0.03 gives 1.175 times; the brightening stops at 0.06.
          const double c = std::abs(n.Fbm(x / 18.0, y / 18.0, 2));
          if (c < 0.06) {
            const double k = 1.0 + 0.35 * (1 - c / 0.06);
            line[x] = qRgba(std::min(255, int(qRed(line[x]) * k)), std::min(255, int(qGreen(line[x]) * k)),
                            std::min(255, int(qBlue(line[x]) * k)), qAlpha(line[x]));
          }
        }
      }
      // begin() starts with default render hints, so antialiasing has to be set again.
      p.begin(&img);
      p.setRenderHint(QPainter::Antialiasing);
      PaintLotusLeaf(p, QPointF(pd.w * 0.15, pd.h * 0.2), pd.w * 0.2, QColor(80, 140, 80), rng);
      PaintLotusLeaf(p, QPointF(pd.w * 0.88, pd.h * 0.85), pd.w * 0.22, QColor(90, 150, 80), rng);
      break;
    }
    case Scene::Fireflies:
      Sky(p, r, QColor(14, 28, 40), QColor(24, 50, 40));
      p.setPen(QPen(QColor(10, 24, 18), 1.6, Qt::SolidLine, Qt::RoundCap));
      // Draws one grass blade for every three pixels of width.
      for (int k = 0; k < pd.w / 3; ++k) {
        const double x = rng.Uniform(0, pd.w);
        const double hgt = pd.h * rng.Uniform(0.12, 0.4);
        QPainterPath blade(QPointF(x, pd.h));
        blade.quadTo(QPointF(x + rng.Normal(0, 4), pd.h - hgt * 0.6), QPointF(x + rng.Normal(0, 8), pd.h - hgt));
        p.drawPath(blade);
      }
      break;
    case Scene::Rain: {
      Sky(p, r, QColor(200, 210, 206), QColor(160, 176, 170));
      BambooLook b;
      b.ink = QColor(40, 70, 56, 230);
      b.height = pd.h * 1.1;
      b.width = pd.w * 0.05;
      b.leaf = pd.h * 0.22;
      b.leafClusters = 4;
      PaintBamboo(p, QPointF(pd.w * 0.3, pd.h * 1.05), b, rng);
      b.ink = QColor(90, 116, 104, 170);
      b.width = pd.w * 0.035;
      PaintBamboo(p, QPointF(pd.w * 0.72, pd.h * 1.05), b, rng);
      break;
    }
    case Scene::Butterfly: {
      Sky(p, r, QColor(244, 246, 232), QColor(214, 230, 196));
      const QColor petals[] = {QColor(230, 110, 140), QColor(250, 200, 80), QColor(180, 130, 220), QColor(250, 250, 250)};
      for (int k = 0; k < 7; ++k) {
        const QPointF at(pd.w * rng.Uniform(0.05, 0.95), pd.h * rng.Uniform(0.7, 0.95));
        p.setPen(QPen(QColor(80, 130, 70), 1.4));
        p.drawLine(at, at + QPointF(rng.Normal(0, 3), pd.h * 0.3));
        PaintBambooLeaf(p, at + QPointF(0, pd.h * 0.12), rng.Uniform(-2.6, -0.5), pd.w * 0.1, QColor(90, 150, 80));
        PlumLook look;
        look.petal = petals[rng.Int(0, 3)];
        PaintBlossom(p, at, pd.w * rng.Uniform(0.04, 0.06), rng.Uniform(0, kTau), look);
      }
      break;
    }
    case Scene::MoonClouds:
      Sky(p, r, QColor(10, 16, 40), QColor(40, 50, 90));
      PaintMoon(p, QPointF(pd.w * 0.5, pd.h * 0.45), pd.w * 0.2, QColor(246, 236, 200), QColor(220, 220, 240));
      break;
    case Scene::SkyLanterns: {
      Sky(p, r, QColor(16, 20, 50), QColor(120, 70, 80), QColor(50, 40, 80));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(18, 16, 30));
      QPainterPath hills(QPointF(0, pd.h));
      hills.lineTo(0, pd.h * 0.82);
      hills.quadTo(QPointF(pd.w * 0.3, pd.h * 0.7), QPointF(pd.w * 0.55, pd.h * 0.84));
      hills.quadTo(QPointF(pd.w * 0.8, pd.h * 0.76), QPointF(pd.w, pd.h * 0.86));
      hills.lineTo(pd.w, pd.h);
      hills.closeSubpath();
      p.drawPath(hills);
      break;
    }
    case Scene::Incense:
      Sky(p, r, QColor(60, 50, 44), QColor(28, 24, 22));
      break;
    case Scene::MoonSea:
      Sky(p, QRectF(0, 0, pd.w, pd.h * 0.62), QColor(12, 18, 46), QColor(50, 60, 100));
      Sky(p, QRectF(0, pd.h * 0.62, pd.w, pd.h * 0.38), QColor(20, 30, 60), QColor(8, 14, 30));
      PaintMoon(p, QPointF(pd.w * 0.5, pd.h * 0.32), pd.w * 0.1, QColor(250, 240, 210), QColor(230, 230, 250));
      break;
  }
  return img;
}

void Animate(QPainter& p, const Stage& st, double t) {
  const Pendant& pd = st.pd;
  const double w = pd.w, h = pd.h, s = st.s;
  // Seeding afresh for each frame and calling it in the same order gives every particle the same
  // phase, place and size in every frame. An rng call that depended on t would change the
  // particles between frames.
  Random rng(pd.seed + 99);  // the same particles in every frame
  const Noise noise(pd.seed + 5);
  const int v = pd.variant;
  switch (pd.scene) {
    case Scene::Petals: {
      PlumLook plum;
      const QColor petals[] = {QColor(240, 150, 170), QColor(250, 250, 246), QColor(226, 96, 120), QColor(250, 196, 210)};
      plum.petal = Tint(v, petals, 4);
      plum.length = s * 0.4;
      plum.width = s * 0.045;
      plum.blossom = s * 0.05;
      plum.depth = 3;
      // The branch uses its own generator, so it is identical in every frame and does not use up
      // the numbers the petals rely on.
      Random branch(pd.seed + 1);
      PaintPlumBranch(p, QPointF(w * 0.98, h * 0.06), M_PI - 0.6, plum, branch);
      for (int k = 0; k < 18; ++k) {
        const double phase = rng.Uniform(), x0 = rng.Uniform(0.15, 0.85), sway = rng.Uniform(0.03, 0.08);
        const int laps = 1, turns = rng.Int(1, 2);
        // y runs from -10 to h + 10, so a petal wraps round outside the picture. turns is an
        // integer, so both the sway and the spin return to their start at t = 1.
        const double y = Wrap01(phase + laps * t) * (h + 20) - 10;
        const double x = w * (x0 + sway * std::sin(kTau * (turns * t + phase)));
        Petal(p, QPointF(x, y), s * rng.Uniform(0.035, 0.055), 360 * Wrap01(turns * t + phase), plum.petal);
      }
      break;
    }
    case Scene::Lantern: {
      p.setPen(Qt::NoPen);
      for (int k = 0; k < 18; ++k) {
        // Each star twinkles 1 to 3 times per loop, with its own phase. Integer rates keep the
        // twinkle seamless.
        const double a = 0.5 + 0.5 * std::sin(kTau * (rng.Int(1, 3) * t + rng.Uniform()));
        p.setBrush(QColor(255, 250, 220, static_cast<int>(60 + 150 * a)));
        p.drawEllipse(QPointF(rng.Uniform(0, w), rng.Uniform(0, h * 0.6)), 0.9, 0.9);
      }
      const QColor reds[] = {QColor(210, 40, 30), QColor(230, 70, 40), QColor(190, 30, 50)};
      const double flicker = 0.5 + 0.5 * LoopNoise(noise, t, 1);
      // Odd variants hang two lanterns, placed at 0.32 w and 0.68 w, with the second one longer.
      // Variants where v % 3 is 2 drop the glyph.
      const int count = 1 + v % 2;
      for (int k = 0; k < count; ++k) {
        const double x = count == 1 ? w * 0.5 : w * (0.32 + 0.36 * k);
        // The swing is up to 7 degrees. The second lantern lags by 0.3 of a loop.
        const double swing = 7 * std::sin(kTau * (t + k * 0.3));
        HangingLantern(p, QPointF(x, -2), h * (0.18 + 0.06 * k), swing, s * (count == 1 ? 0.34 : 0.26),
                       Tint(v + k, reds, 3), flicker, v % 3 != 2);
      }
      break;
    }
    case Scene::Candle: {
      // Radius 1.6 makes the flicker wobble faster than the default. flick is roughly -1..1, so
      // the glow radius varies around 0.55 s by 0.06 s.
      const double flick = LoopNoise(noise, t, 0, 1.6);
      const QPointF wick(w * 0.5, h * 0.5);
      Glow(p, wick + QPointF(0, -s * 0.08), s * (0.55 + 0.06 * flick), QColor(255, 180, 90), static_cast<int>(120 + 40 * flick));
      const QColor bodies[] = {QColor(200, 40, 36), QColor(240, 232, 214), QColor(210, 160, 60)};
      const QColor body = Tint(v, bodies, 3);
      QLinearGradient g(QPointF(w * 0.38, 0), QPointF(w * 0.62, 0));
      g.setColorAt(0, Scale(body, 0.7));
      g.setColorAt(0.4, Mix(body, Qt::white, 0.25));
      g.setColorAt(1, Scale(body, 0.6));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawRoundedRect(QRectF(w * 0.4, h * 0.5, w * 0.2, h * 0.38), 3, 3);
      p.setBrush(Mix(body, Qt::white, 0.3));
      p.drawEllipse(QPointF(w * 0.47, h * 0.56), w * 0.02, h * 0.05);
      p.setBrush(QColor(180, 140, 60));
      p.drawEllipse(QPointF(w * 0.5, h * 0.9), w * 0.22, h * 0.04);
      p.setPen(QPen(QColor(30, 20, 10), 1.5));
      p.drawLine(wick + QPointF(0, 2), wick + QPointF(0, -s * 0.03));
      Flame(p, wick + QPointF(0, -s * 0.02), s * (0.2 + 0.03 * flick), s * 0.03 * LoopNoise(noise, t, 4, 1.6));
      break;
    }
    case Scene::Clouds: {
      for (int k = 0; k < 5; ++k) {
        // Phases are spread at fifths of the loop plus up to 0.1, so the clouds stay staggered.
        const double phase = k / 5.0 + rng.Uniform(0, 0.1), y = h * rng.Uniform(0.15, 0.6);
        const double size = s * rng.Uniform(0.3, 0.42);
        const double span = w + size * 2;
        // x runs from -size to w + size.
        const double x = Wrap01(phase + t) * span - size;
        PaintCloud(p, QPointF(x, y), size, QColor(255, 255, 255, 235), QColor(150, 170, 200, 200), k % 2 == 0);
      }
      break;
    }
    case Scene::Birds: {
      // A variant has 3 to 5 birds. Each flaps 2 or 3 times per loop and bobs 2 pixels once per
      // loop.
      const int birds = 3 + v % 3;
      for (int k = 0; k < birds; ++k) {
        const double phase = rng.Uniform(), y = h * rng.Uniform(0.22, 0.55), span = s * rng.Uniform(0.16, 0.24);
        const int flaps = rng.Int(2, 3);
        const double x = Wrap01(phase + t) * (w + 2 * span) - span;
        PaintBird(p, QPointF(x, y + 2 * std::sin(kTau * (t + phase))), span, std::sin(kTau * (flaps * t + phase)),
                  QColor(40, 30, 40));
      }
      break;
    }
    case Scene::Snow: {
      p.setPen(Qt::NoPen);
      for (int k = 0; k < 40; ++k) {
        // The radius scales with s / 120, so a 120-pixel picture gets flakes of 0.8 to 2.2 pixels.
        const double phase = rng.Uniform(), x0 = rng.Uniform(), r = rng.Uniform(0.8, 2.2) * s / 120;
        // Flakes larger than 1.5 units fall two laps per loop, so nearer flakes move twice as
        // fast.
        const int laps = r > 1.5 * s / 120 ? 2 : 1;
        const double y = Wrap01(phase + laps * t) * (h + 10) - 5;
        const double x = w * x0 + 4 * std::sin(kTau * (t + phase));
        p.setBrush(QColor(255, 255, 255, rng.Int(160, 240)));
        p.drawEllipse(QPointF(x, y), r, r);
      }
      break;
    }
    case Scene::Koi: {
      const QColor kois[] = {QColor(236, 110, 40), QColor(220, 60, 40), QColor(240, 190, 60), QColor(250, 250, 245)};
      for (int k = 0; k < 2; ++k) {
        // The two fish are half a loop apart on an ellipse with radii 0.26 w and 0.2 h. The
        // variant's parity picks the direction.
        const double a = kTau * (t + k * 0.5) * (v % 2 ? 1 : -1);
        const QPointF c(w * 0.5 + std::cos(a) * w * 0.26, h * 0.5 + std::sin(a) * h * 0.2);
        // Adding or subtracting a quarter turn points the fish along the ellipse's tangent,
        // matching its direction of travel.
        const double heading = a + (v % 2 ? M_PI / 2 : -M_PI / 2);
        Koi(p, c, heading, s * 0.3, std::sin(kTau * 4 * t + k), Tint(v + k, kois, 4));
      }
      // Rings spreading where a fish touched the surface.
      p.setBrush(Qt::NoBrush);
      // The ring grows from 0 to full size as its alpha falls from 160 to 0. At the wrap point it
      // is invisible, so the restart does not show.
      const double grow = Wrap01(t + 0.3);
      p.setPen(QPen(QColor(255, 255, 255, static_cast<int>(160 * (1 - grow))), 1.2));
      p.drawEllipse(QPointF(w * 0.62, h * 0.36), s * 0.2 * grow, s * 0.08 * grow);
      break;
    }
    case Scene::Fireflies: {
      for (int k = 0; k < 12; ++k) {
        const QPointF home(w * rng.Uniform(0.1, 0.9), h * rng.Uniform(0.2, 0.8));
        const double phase = rng.Uniform(), rad = s * rng.Uniform(0.04, 0.1);
        const int laps = rng.Int(1, 2);
        const QPointF at = home + QPointF(std::cos(kTau * (laps * t + phase)) * rad, std::sin(kTau * (t + phase)) * rad * 0.6);
        const double blink = 0.5 + 0.5 * std::sin(kTau * (rng.Int(1, 3) * t + phase));
        Glow(p, at, s * 0.06, QColor(210, 255, 120), static_cast<int>(40 + 180 * blink));
        p.setBrush(QColor(240, 255, 200, static_cast<int>(80 + 175 * blink)));
        p.drawEllipse(at, 1.3, 1.3);
      }
      break;
    }
    case Scene::Rain: {
      p.setPen(QPen(QColor(255, 255, 255, 150), 1.0, Qt::SolidLine, Qt::RoundCap));
      for (int k = 0; k < 34; ++k) {
        const double phase = rng.Uniform(), x0 = rng.Uniform(-0.1, 1.0), len = s * rng.Uniform(0.06, 0.12);
        const int laps = rng.Int(2, 3);
        const double y = Wrap01(phase + laps * t) * (h + len) - len;
        // The drift grows with y, so drops slant as they fall, by up to 0.08 s at the bottom.
        const double x = w * x0 + (y / h) * s * 0.08;
        p.drawLine(QPointF(x, y), QPointF(x + len * 0.12, y + len));
      }
      p.setBrush(Qt::NoBrush);
      for (int k = 0; k < 4; ++k) {
        // Four ripples, a quarter cycle apart, each grow twice per loop and fade as they widen.
        const double grow = Wrap01(t * 2 + k * 0.25);
        p.setPen(QPen(QColor(255, 255, 255, static_cast<int>(170 * (1 - grow))), 1));
        p.drawEllipse(QPointF(w * (0.15 + 0.22 * k), h * 0.92), s * 0.1 * grow, s * 0.03 * grow);
      }
      break;
    }
    case Scene::Butterfly: {
      const QColor wings[] = {QColor(250, 170, 40), QColor(90, 140, 230), QColor(240, 240, 240), QColor(230, 90, 120)};
      const double a = kTau * t;
      // sin a across and sin 2a up and down trace a figure eight that closes once per loop.
      const QPointF c(w * 0.5 + std::sin(a) * w * 0.28, h * 0.42 + std::sin(2 * a) * h * 0.15);
      const double heading = 20 * std::cos(a);
      // The wings beat 5 times per loop. Butterfly takes the absolute value of the cosine.
      Butterfly(p, c, s * 0.12, std::cos(kTau * 5 * t), heading, Tint(v, wings, 4));
      break;
    }
    case Scene::MoonClouds: {
      p.setPen(Qt::NoPen);
      for (int k = 0; k < 20; ++k) {
        const double tw = 0.5 + 0.5 * std::sin(kTau * (rng.Int(1, 2) * t + rng.Uniform()));
        p.setBrush(QColor(255, 255, 240, static_cast<int>(40 + 200 * tw)));
        p.drawEllipse(QPointF(rng.Uniform(0, w), rng.Uniform(0, h)), 0.9, 0.9);
      }
      for (int k = 0; k < 3; ++k) {
        const double phase = rng.Uniform(), y = h * rng.Uniform(0.3, 0.7), len = w * rng.Uniform(0.5, 0.8);
        // x runs from -len/2 to w + len/2, so the wisp is fully outside the picture before it
        // wraps round.
        const double x = Wrap01(phase + t) * (w + len) - len / 2;
        // The gradient fades both ends of the wisp to transparent.
        QLinearGradient g(QPointF(x - len / 2, 0), QPointF(x + len / 2, 0));
        g.setColorAt(0, QColor(200, 200, 220, 0));
        g.setColorAt(0.5, QColor(210, 210, 230, 150));
        g.setColorAt(1, QColor(200, 200, 220, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(x, y), len / 2, s * 0.035);
      }
      break;
    }
    case Scene::SkyLanterns: {
      for (int k = 0; k < 6; ++k) {
        const double phase = rng.Uniform(), x0 = rng.Uniform(0.1, 0.9), size = s * rng.Uniform(0.06, 0.11);
        // y rises from h·0.85 + size at the start of the cycle to -size at the end. Each lantern
        // therefore wraps round above the top edge.
        const double y = h * 0.85 - Wrap01(phase + t) * (h * 0.85 + size * 2) + size;
        const double x = w * x0 + 3 * std::sin(kTau * (t + phase));
        // Each lantern uses its own noise lane, so their glows flicker independently.
        const double fl = 0.5 + 0.5 * LoopNoise(noise, t, k);
        Glow(p, QPointF(x, y), size * 2.2, QColor(255, 170, 60), static_cast<int>(80 + 60 * fl));
        QLinearGradient g(QPointF(x, y - size), QPointF(x, y + size));
        g.setColorAt(0, QColor(250, 200, 110));
        g.setColorAt(1, QColor(240, 120, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        QPolygonF lamp;
        lamp << QPointF(x - size * 0.5, y - size * 0.8) << QPointF(x + size * 0.5, y - size * 0.8)
             << QPointF(x + size * 0.38, y + size * 0.7) << QPointF(x - size * 0.38, y + size * 0.7);
        p.drawPolygon(lamp);
      }
      break;
    }
    case Scene::Leaves: {
      p.setPen(QPen(QColor(70, 50, 40), s * 0.03, Qt::SolidLine, Qt::RoundCap));
      QPainterPath branch(QPointF(-2, h * 0.1));
      branch.quadTo(QPointF(w * 0.4, h * 0.02), QPointF(w * 0.75, h * 0.16));
      p.drawPath(branch);
      const QColor leaves[] = {QColor(214, 80, 40), QColor(236, 160, 40), QColor(190, 50, 40), QColor(220, 120, 50)};
      // Five leaves stay on the branch, spaced along the curve from 20% to 88%, at fixed angles.
      for (int k = 0; k < 5; ++k)
        MapleLeaf(p, branch.pointAtPercent(0.2 + 0.17 * k) + QPointF(0, s * 0.05), s * 0.06, 160 + k * 17,
                  Tint(k + v, leaves, 4));
      for (int k = 0; k < 9; ++k) {
        const double phase = rng.Uniform(), x0 = rng.Uniform(0.05, 0.95);
        const double y = Wrap01(phase + t) * (h + 24) - 12;
        const double x = w * (x0 + 0.08 * std::sin(kTau * (t + phase)));
        // Falling leaves spin one full turn per loop while they cross from 12 pixels above to 12
        // pixels below.
        MapleLeaf(p, QPointF(x, y), s * rng.Uniform(0.045, 0.065), 360 * Wrap01(t + phase), Tint(k + v, leaves, 4));
      }
      break;
    }
    case Scene::Incense: {
      // Smoke: ribbons rising and swaying, fading as they climb.
      const QPointF top(w * 0.5, h * 0.58);
      for (int k = 0; k < 3; ++k) {
        QPainterPath smoke(top);
        const double off = k * 0.33;
        for (int i = 1; i <= 30; ++i) {
          const double u = i / 30.0;
          // Subtracting t moves the wave up the ribbon as the loop runs. The sway grows with
          // height u, and the k - 1 term fans the three ribbons apart.
          const double x = top.x() + s * 0.12 * u * std::sin(kTau * (u * 1.4 - t + off)) + s * 0.05 * (k - 1) * u;
          smoke.lineTo(QPointF(x, top.y() - u * h * 0.55));
        }
        QLinearGradient g(top, top - QPointF(0, h * 0.55));
        g.setColorAt(0, QColor(230, 230, 230, 180));
        g.setColorAt(1, QColor(230, 230, 230, 0));
        p.setBrush(Qt::NoBrush);
        // A gradient pen fades each ribbon from alpha 180 at the stick's tip to clear at the top.
        p.setPen(QPen(QBrush(g), 1.6 + k * 0.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(smoke);
      }
      // The censer: a bronze tripod bowl.
      const QColor bronze = v % 2 ? QColor(150, 110, 60) : QColor(110, 120, 100);
      QLinearGradient g(QPointF(w * 0.3, 0), QPointF(w * 0.7, 0));
      g.setColorAt(0, Scale(bronze, 0.6));
      g.setColorAt(0.4, Scale(bronze, 1.3));
      g.setColorAt(1, Scale(bronze, 0.5));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      QPainterPath bowl(QPointF(w * 0.28, h * 0.64));
      bowl.lineTo(QPointF(w * 0.72, h * 0.64));
      bowl.quadTo(QPointF(w * 0.72, h * 0.84), QPointF(w * 0.5, h * 0.84));
      bowl.quadTo(QPointF(w * 0.28, h * 0.84), QPointF(w * 0.28, h * 0.64));
      p.drawPath(bowl);
      p.drawRect(QRectF(w * 0.25, h * 0.61, w * 0.5, h * 0.04));
      for (double x : {0.36, 0.5, 0.64}) p.drawRect(QRectF(w * x - 2, h * 0.82, 4, h * 0.08));
      p.setPen(QPen(QColor(120, 70, 40), 1.5));
      p.drawLine(QPointF(w * 0.5, h * 0.61), top);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 120, 40));
      p.drawEllipse(top, 1.6, 1.6);
      break;
    }
    case Scene::MoonSea: {
      for (int k = 0; k < 16; ++k) {
        const double row = rng.Uniform(0.64, 0.98);
        // Lower rows spread wider, making a column of glints that widens towards the viewer. Row
        // 0.64 sways ±0.024 w and row 0.98 sways ±0.228 w.
        const double spread = (row - 0.6) * 0.6;
        const double phase = rng.Uniform();
        const double x = w * (0.5 + spread * std::sin(kTau * (t + phase)));
        // The glints flash twice per loop, and their lines lengthen on lower rows.
        const double a = 0.5 + 0.5 * std::sin(kTau * (2 * t + phase));
        p.setPen(QPen(QColor(250, 240, 200, static_cast<int>(60 + 170 * a)), 1.4, Qt::SolidLine, Qt::RoundCap));
        const double len = s * (0.04 + 0.08 * (row - 0.6));
        p.drawLine(QPointF(x - len, h * row), QPointF(x + len, h * row));
      }
      break;
    }
  }
}

QImage PendantFrame(const Stage& st, double t) {
  const Pendant& pd = st.pd;
  QImage img(pd.w, pd.h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The window is inset by 3% of s on each side, which leaves room for the rim stroke.
  const QRectF inner = st.box.adjusted(st.s * 0.03, st.s * 0.03, -st.s * 0.03, -st.s * 0.03);
  const QPainterPath window = WindowPath(pd.window, inner);
  p.setClipPath(window);
  // The background and the animation are both clipped to the window shape.
  p.drawImage(0, 0, st.background);
  Animate(p, st, t);
  // Clipping is turned off before the rim, so the stroke can straddle the window edge both inside
  // and outside.
  p.setClipping(false);
  // The rim: a band in the rim colour with a light bevel inside it.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pd.rim, st.s * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(window);
  // A thinner, paler stroke over the rim's middle gives the bevel. It is at least 1 pixel wide.
  p.setPen(QPen(WithAlpha(Mix(pd.rim, Qt::white, 0.5), 170), std::max(1.0, st.s * 0.01)));
  p.drawPath(window);
  return img;
}

Pendant MakePendant(int index) {
  // With indices 0..220, variants run from 0 to 14. For example, index 37 gives scene 7
  // (Fireflies) and variant 2.
  const int scene = index % kScenes;
  const int variant = index / kScenes;
  Random rng(70000u + static_cast<std::uint32_t>(index));
  Pendant pd;
  pd.scene = static_cast<Scene>(scene);
  pd.variant = variant;
  static const int kSizes[] = {100, 120, 140, 110, 130, 150};
  // For index 37, (2 + 7) % 6 = 3 gives 110 pixels.
  pd.w = pd.h = kSizes[(variant + scene) % 6];
  static const Window kWindows[] = {Window::Round, Window::Fan, Window::Begonia, Window::Octagon, Window::Arch, Window::Rounded};
  pd.window = kWindows[(variant + scene * 2) % 6];
  // For index 37, (2 + 14) % 6 = 4 gives an Arch, and its height becomes 110 × 6 / 5 = 132. Fans
  // and arches need the extra height for the handle or the straight sides.
  if (pd.window == Window::Fan || pd.window == Window::Arch) pd.h = pd.w * 6 / 5;
  static const QColor kRims[] = {QColor(110, 70, 40), QColor(196, 156, 80), QColor(150, 40, 32), QColor(60, 100, 80), QColor(40, 36, 34)};
  pd.rim = kRims[(variant * 3 + scene) % 5];
  // This seed feeds Background, Animate and the noise. Index 37 gives 80000 + 293003 = 373003.
  pd.seed = 80000u + static_cast<std::uint32_t>(index) * 7919u;
  // Pace: each scene has its own tempo, and the pictures of a scene differ in speed; a candle
  // and fireflies flicker unevenly.
  struct Tempo { int frames; int delay; };
  // Each entry gives a scene's frames per loop and its base delay. Entries follow the order of the
  // Scene enum.
  static const Tempo kTempo[kScenes] = {
      {20, 8},  {16, 8},  {12, 5},  {24, 12}, {24, 7},  {20, 10}, {24, 10}, {16, 8},
      {10, 4},  {24, 6},  {24, 12}, {24, 12}, {20, 10}, {16, 10}, {12, 10},
  };
  const Tempo tempo = kTempo[scene];
  pd.frames = tempo.frames;
  // The variant adds 0 to 3 to the delay. Index 37 uses kTempo[7] = {16, 8} and gets base 10.
  const int base = tempo.delay + variant % 4;
  for (int f = 0; f < pd.frames; ++f) {
    int d = base;
    // The candle and the fireflies get uneven per-frame delays, from base - 2 to base + 4, drawn
    // from this index-seeded generator. Every delay is held at 2 or more.
    if (pd.scene == Scene::Candle || pd.scene == Scene::Fireflies) d = base + rng.Int(-2, 4);
    pd.delays.push_back(static_cast<std::uint16_t>(std::max(2, d)));
  }
  return pd;
}

bool WritePendant(int index, const QString& path) {
  const Pendant pd = MakePendant(index);
  // The Stage keeps a reference to pd, so pd must be declared before it and live as long as it
  // does.
  Stage st{pd, Background(pd), QRectF(0, 0, pd.w, pd.h), double(std::min(pd.w, pd.h))};
  std::vector<QImage> frames;
  // t = f / frames covers [0, 1) without reaching 1, so the last frame leads into the first rather
  // than repeating it.
  for (int f = 0; f < pd.frames; ++f) frames.push_back(PendantFrame(st, double(f) / pd.frames));
  return WriteAnimatedGif(path, frames, pd.delays);
}

// 2001: the snowy river of the last scenery, in its brocade, with snow drifting down.
bool WriteAnimatedMount(const QString& path) {
  // Uses the last scenery index.
  const int b = kMountSceneries - 1;
  const int w = 500, h = 540;
  // The painting sits 32 pixels in from each edge. MountBrocade then fills around it.
  const QRect inner(32, 32, w - 64, h - 64);
  QImage still(w, h, QImage::Format_RGB32);
  {
    QPainter p(&still);
    p.drawImage(inner.topLeft(), MountPainting(b, inner.width(), inner.height()));
  }
  MountBrocade(still, b, inner);
  const int count = 12;
  std::vector<QImage> frames;
  std::vector<std::uint16_t> delays(count, 12);
  for (int f = 0; f < count; ++f) {
    const double t = double(f) / count;
    // Each frame starts from a copy of the still, so the flakes do not build up from one frame to
    // the next.
    QImage frame = still;
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(inner);
    // Reseeding in every frame gives each of the 120 flakes the same phase, place and size in all
    // 12 frames.
    Random rng(2001);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 120; ++k) {
      const double phase = rng.Uniform(), x0 = rng.Uniform(), r = rng.Uniform(0.8, 2.4);
      // Flakes larger than 1.6 pixels fall two laps per loop. Every flake falls from 4 pixels
      // above the painting to 4 below it.
      const int laps = r > 1.6 ? 2 : 1;
      const double y = inner.top() + Wrap01(phase + laps * t) * (inner.height() + 8) - 4;
      const double x = inner.left() + inner.width() * x0 + 5 * std::sin(kTau * (t + phase));
      p.setBrush(QColor(255, 255, 255, rng.Int(170, 250)));
      p.drawEllipse(QPointF(x, y), r, r);
    }
    // The painter is ended before the frame is copied into the list, so the copy holds the
    // finished drawing.
    p.end();
    frames.push_back(frame);
  }
  return WriteAnimatedGif(path, frames, delays);
}

}  // namespace

void AddPendantJobs(std::vector<Job>& jobs) {
  // The mount first: it is the largest single job.
  jobs.push_back(Job{QStringLiteral("control/IMG/动态/2001.gif"), [](const QString& full) { return WriteAnimatedMount(full); }});
  for (int i = 0; i < kPendants; ++i)
    jobs.push_back(Job{QStringLiteral("control/IMG/动态/%1.gif").arg(kFirstPendant + i),
                       [i](const QString& full) { return WritePendant(i, full); }});
}

}  // namespace zerrin::assets
