// Pictures that a Windows build would carry as resources, as files of control/IMG/Res named
// by their resource number:
// - 257..278 and 307: the annotation patterns, seamless 32 x 32 tiles for pattern brushes;
//   light text (RGB 235, 235, 235; on 307 RGB 200, 255, 200) is drawn over them;
// - 244 / 246: the splitter's collapse button pointing left / right (8 x 50),
//   243 / 242: pointing up / down (50 x 8);
// - 239 / 240: the library tree's collapsed (plus) and expanded (minus) pictures, 11 x 11,
//   transparent where the mask colour would have been;
// - 147: the application icon, 256 x 256.
// Beside them, control/IMG/Icon/48.png, 128.png and 256.png: the same icon for the window and
// for the desktop's menus (installed into the icon theme).

#include "generator.h"
#include "ornament.h"
#include "paint_kit.h"
#include "scenery.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace zerrin::assets {
namespace {

// Tile side in pixels; Wrapped shifts by exactly this, which makes figures meet across opposite
// edges.
constexpr int kTile = 32;

// One drawing per pattern; PatternTile has a case for each value.
enum class Motif {
  Waves, KeyFret, Stripes, Dots, Checks, Blossoms, Hexagons, CloudCurls, Lattice, Diamonds,
  Herringbone, Stars, Leaves, Crosshatch, Coins, Zigzag, Scales, Bubbles, WoodGrain, Brocade,
  Grains, InkWash, Jade,
};

// A tile's resource number, which also names its file and seeds its ground noise, with its motif
// and two colours.
struct Pattern {
  int number;
  Motif motif;
  QColor ground, figure;
};

// Ground fills the tile; figure is the stroke or fill colour, pulled toward ground in PatternTile
// before use.
const Pattern kPatterns[] = {
    {257, Motif::Waves, QColor(36, 62, 112), QColor(120, 160, 210)},
    {258, Motif::KeyFret, QColor(112, 30, 34), QColor(214, 168, 88)},
    {259, Motif::Stripes, QColor(58, 70, 88), QColor(92, 108, 130)},
    {260, Motif::Dots, QColor(24, 96, 100), QColor(110, 180, 178)},
    {261, Motif::Checks, QColor(104, 70, 44), QColor(136, 96, 62)},
    {262, Motif::Blossoms, QColor(128, 40, 70), QColor(236, 150, 180)},
    {263, Motif::Hexagons, QColor(34, 82, 56), QColor(96, 150, 110)},
    {264, Motif::CloudCurls, QColor(46, 56, 110), QColor(120, 134, 200)},
    {265, Motif::Lattice, QColor(92, 58, 36), QColor(160, 114, 72)},
    {266, Motif::Diamonds, QColor(84, 44, 110), QColor(150, 104, 184)},
    {267, Motif::Herringbone, QColor(84, 88, 40), QColor(140, 146, 80)},
    {268, Motif::Stars, QColor(22, 30, 62), QColor(230, 210, 140)},
    {269, Motif::Leaves, QColor(30, 86, 52), QColor(110, 170, 110)},
    {270, Motif::Crosshatch, QColor(60, 74, 96), QColor(112, 130, 156)},
    {271, Motif::Coins, QColor(128, 90, 30), QColor(212, 176, 96)},
    {272, Motif::Zigzag, QColor(140, 30, 40), QColor(214, 104, 100)},
    {273, Motif::Scales, QColor(20, 96, 104), QColor(100, 170, 170)},
    {274, Motif::Bubbles, QColor(30, 80, 140), QColor(130, 180, 230)},
    {275, Motif::WoodGrain, QColor(96, 62, 38), QColor(130, 90, 58)},
    {276, Motif::Brocade, QColor(104, 36, 84), QColor(214, 150, 190)},
    {277, Motif::Grains, QColor(140, 70, 40), QColor(200, 130, 90)},
    {278, Motif::InkWash, QColor(64, 66, 72), QColor(96, 98, 106)},
    {307, Motif::Jade, QColor(20, 80, 46), QColor(70, 140, 96)},
};

// Calls `draw` at the nine offsets that make a figure wrap around the tile's edges.
void Wrapped(QPainter& p, const std::function<void()>& draw) {
  // dx and dy run over -32, 0 and 32, so a figure that spills past one edge is drawn again a tile
  // away and reappears at the opposite edge. save and restore keep each translation, and any brush
  // the figure sets, from carrying into the next call.
  for (int dy = -kTile; dy <= kTile; dy += kTile)
    for (int dx = -kTile; dx <= kTile; dx += kTile) {
      p.save();
      p.translate(dx, dy);
      draw();
      p.restore();
    }
}

QImage PatternTile(const Pattern& pat) {
  // RGB32 has no alpha, and the loop below writes every pixel before anything is drawn.
  QImage img(kTile, kTile, QImage::Format_RGB32);
  const QColor& g = pat.ground;
  // The figure stays a little below full contrast, so text over it reads first.
  const QColor f = Mix(pat.figure, pat.ground, 0.2);
  // The ground: a faint, seamless mottle so no tile looks flat.
  const Noise noise(static_cast<std::uint32_t>(pat.number));
  for (int y = 0; y < kTile; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < kTile; ++x) {
      // Each ground channel is scaled by 1 plus 6% of the noise sampled at x/8, y/8, then clamped
      // to 0..255.
      const double m = 1.0 + 0.06 * noise.Fbm(x / 8.0, y / 8.0, 2, 0.5, 4);
      line[x] = qRgb(std::clamp(int(g.red() * m), 0, 255), std::clamp(int(g.green() * m), 0, 255),
                     std::clamp(int(g.blue() * m), 0, 255));
    }
  }
  // The painter opens only after the scanlines have been written directly.
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Default pen for motifs that set none; with no brush, shapes stay outlines unless a case sets a
  // fill.
  const QPen pen(f, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (pat.motif) {
    case Motif::Waves:
      Wrapped(p, [&] {
        // Semicircles centred on edge midpoints in radii 14, 10 and 6; Qt angles are sixteenths of
        // a degree, so 0 to 180 * 16 is the upper half.
        for (QPointF c : {QPointF(0, 16), QPointF(32, 16), QPointF(16, 32), QPointF(16, 0)})
          for (double r : {14.0, 10.0, 6.0}) p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180 * 16);
      });
      break;
    case Motif::KeyFret:
      // Drawn once, not wrapped, within a 3-pixel margin.
      KeyFret(p, QRectF(3, 3, 26, 26), f, 2.0);
      break;
    case Motif::Stripes:
      p.setPen(QPen(f, 5));
      // Diagonals 16 apart that the 32-pixel wrap joins into continuous stripes.
      Wrapped(p, [&] { for (int k = -1; k <= 1; ++k) p.drawLine(QPointF(k * 16, 32), QPointF(k * 16 + 32, 0)); });
      break;
    case Motif::Dots:
      p.setPen(Qt::NoPen);
      p.setBrush(f);
      Wrapped(p, [&] {
        p.drawEllipse(QPointF(8, 8), 3.2, 3.2);
        p.drawEllipse(QPointF(24, 24), 3.2, 3.2);
      });
      break;
    case Motif::Checks:
      p.setPen(Qt::NoPen);
      p.setBrush(f);
      // Two opposite quarters make a checkerboard of 16-pixel squares once tiled.
      p.drawRect(0, 0, 16, 16);
      p.drawRect(16, 16, 16, 16);
      break;
    case Motif::Blossoms: {
      PlumLook look;
      look.petal = f;
      look.heart = QColor(250, 226, 140);
      Wrapped(p, [&] {
        PaintBlossom(p, QPointF(9, 9), 6.5, 0.3, look);
        PaintBlossom(p, QPointF(25, 25), 5, 1.1, look);
      });
      break;
    }
    case Motif::Hexagons:
      Wrapped(p, [&] {
        for (QPointF c : {QPointF(8, 8), QPointF(24, 24)}) {
          QPolygonF hex;
          // Vertices 60 degrees apart at radius 9.2 around each centre.
          for (int k = 0; k < 6; ++k) hex << c + QPointF(std::cos(k * M_PI / 3) * 9.2, std::sin(k * M_PI / 3) * 9.2);
          p.drawPolygon(hex);
        }
      });
      break;
    case Motif::CloudCurls:
      Wrapped(p, [&] {
        for (QPointF c : {QPointF(9, 10), QPointF(25, 26)}) {
          QPainterPath curl;
          for (int k = 0; k <= 24; ++k) {
            // t * 3.6π turns the curl 1.8 times while its radius shrinks from 6.5 to 1.3 (6.5 *
            // 0.2).
            const double t = k / 24.0, a = t * 3.6 * M_PI, r = 6.5 * (1 - 0.8 * t);
            const QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
            if (k == 0) curl.moveTo(q); else curl.lineTo(q);
          }
          p.drawPath(curl);
        }
      });
      break;
    case Motif::Lattice:
      p.setPen(QPen(f, 2.2));
      // An outer frame inset 1 pixel, with four spokes from it to an inner 12 x 12 square spanning
      // 10..22.
      p.drawRect(QRectF(1, 1, 30, 30));
      p.drawLine(QPointF(16, 1), QPointF(16, 10));
      p.drawLine(QPointF(16, 22), QPointF(16, 31));
      p.drawLine(QPointF(1, 16), QPointF(10, 16));
      p.drawLine(QPointF(22, 16), QPointF(31, 16));
      p.drawRect(QRectF(10, 10, 12, 12));
      break;
    case Motif::Diamonds:
      Wrapped(p, [&] {
        QPolygonF d;
        d << QPointF(16, 1) << QPointF(31, 16) << QPointF(16, 31) << QPointF(1, 16);
        p.drawPolygon(d);
        // The brush is set for the centre dot and cleared again, so the next wrapped copy draws
        // its diamond unfilled.
        p.setBrush(f);
        p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
      });
      break;
    case Motif::Herringbone:
      p.setPen(QPen(f, 2.2));
      Wrapped(p, [&] {
        // Four 8-pixel rows, each with one X in the first quarter and another between x 16 and 24.
        for (int y = 0; y < 32; y += 8) {
          p.drawLine(QPointF(0, y), QPointF(8, y + 8));
          p.drawLine(QPointF(16, y + 8), QPointF(24, y));
          p.drawLine(QPointF(16, y), QPointF(24, y + 8));
          p.drawLine(QPointF(0, y + 8), QPointF(8, y));
        }
      });
      break;
    case Motif::Stars:
      p.setPen(Qt::NoPen);
      p.setBrush(f);
      // Five fixed stars, drawn once without wrapping.
      for (auto [x, y, r] : {std::tuple{6.0, 7.0, 1.6}, {21.0, 4.0, 1.0}, {14.0, 18.0, 2.0}, {27.0, 24.0, 1.3}, {4.0, 27.0, 1.0}}) {
        QPolygonF star;
        for (int k = 0; k < 8; ++k) {
          // Points alternate between 2.2 and 0.6 times r, so the even k make four long rays; for r
          // 2 the tips reach 4.4 and the notches 1.2.
          const double rr = (k % 2 == 0) ? r * 2.2 : r * 0.6;
          star << QPointF(x + std::cos(k * M_PI / 4) * rr, y + std::sin(k * M_PI / 4) * rr);
        }
        p.drawPolygon(star);
      }
      break;
    case Motif::Leaves:
      Wrapped(p, [&] {
        PaintBambooLeaf(p, QPointF(4, 26), -0.7, 18, f);
        PaintBambooLeaf(p, QPointF(20, 12), -0.2, 14, f);
      });
      break;
    case Motif::Crosshatch:
      p.setPen(QPen(f, 1.2));
      Wrapped(p, [&] {
        for (int k = 0; k < 32; k += 8) {
          // k runs 0, 8, 16, 24; each line crosses the tile diagonally, and the wrap fills in the
          // parts beyond x 32.
          p.drawLine(QPointF(k, 0), QPointF(k + 32, 32));
          p.drawLine(QPointF(k + 32, 0), QPointF(k, 32));
        }
      });
      break;
    case Motif::Coins:
      Wrapped(p, [&] {
        for (QPointF c : {QPointF(8, 8), QPointF(24, 24)}) {
          p.drawEllipse(c, 7.5, 7.5);
          p.drawRect(QRectF(c.x() - 2.5, c.y() - 2.5, 5, 5));
        }
      });
      break;
    case Motif::Zigzag:
      // Flat caps and mitre joins keep the peaks sharp.
      p.setPen(QPen(f, 2.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
      for (int y = 4; y < 32; y += 12) {
        QPolygonF z;
        // x runs from -8 to 40, past both edges. Integer division and remainder round toward zero,
        // so x -8 gives (-1) % 2 = -1 and offset 6, matching x 40 (5 % 2 = 1); the rises repeat
        // every 16 pixels, which divides 32.
        for (int x = -8; x <= 40; x += 8) z << QPointF(x, y + ((x / 8) % 2 == 0 ? 0 : 6));
        p.drawPolyline(z);
      }
      break;
    case Motif::Scales:
      Wrapped(p, [&] {
        // Lower semicircles (start 180 degrees, span 180) of radius 8 in offset rows.
        for (QPointF c : {QPointF(0, 16), QPointF(16, 16), QPointF(32, 16), QPointF(8, 32), QPointF(24, 32), QPointF(8, 0), QPointF(24, 0)})
          p.drawArc(QRectF(c.x() - 8, c.y() - 8, 16, 16), 180 * 16, 180 * 16);
      });
      break;
    case Motif::Bubbles:
      Wrapped(p, [&] {
        for (auto [x, y, r] : {std::tuple{8.0, 9.0, 5.5}, {23.0, 20.0, 7.0}, {20.0, 5.0, 2.5}, {6.0, 25.0, 3.0}})
          p.drawEllipse(QPointF(x, y), r, r);
      });
      break;
    case Motif::WoodGrain:
      p.setPen(QPen(f, 1.3));
      for (int k = 0; k < 6; ++k) {
        QPainterPath grain;
        // Rows from y 3 to 29.5; each curve ends at the height it started, so the left and right
        // edges meet.
        const double y = 3 + k * 5.3;
        grain.moveTo(0, y);
        grain.cubicTo(QPointF(10, y - 2.5), QPointF(22, y + 2.5), QPointF(32, y));
        p.drawPath(grain);
      }
      break;
    case Motif::Brocade:
      Wrapped(p, [&] {
        // Four half-transparent petals at 45, 135, 225 and 315 degrees, 5 pixels from the centre.
        p.setBrush(WithAlpha(f, 120));
        for (int k = 0; k < 4; ++k) {
          const double a = k * M_PI / 2 + M_PI / 4;
          p.drawEllipse(QPointF(16 + std::cos(a) * 5, 16 + std::sin(a) * 5), 4.2, 4.2);
        }
        p.setBrush(f);
        p.drawEllipse(QPointF(16, 16), 2.2, 2.2);
        p.setBrush(Qt::NoBrush);
        // A ring at the corner; the wrap puts a quarter of it in each of the four corners.
        p.drawEllipse(QPointF(0, 0), 3, 3);
      });
      break;
    case Motif::Grains:
      p.setPen(Qt::NoPen);
      p.setBrush(f);
      for (int k = 0; k < 12; ++k) {
        // Grain is called with 277 and the grain index, and its third argument separates x, y and
        // angle.
        const double x = Grain(277, k, 1) * 32, y = Grain(277, k, 2) * 32;
        p.save();
        p.translate(x, y);
        p.rotate(Grain(277, k, 3) * 180);
        p.drawEllipse(QPointF(0, 0), 2.4, 1.2);
        p.restore();
      }
      break;
    case Motif::InkWash:
      p.setPen(QPen(f, 1.2));
      for (int k = 0; k < 3; ++k) {
        QPainterPath s;
        // Three strokes at y 6, 16 and 26 that start and end level, so the left and right edges
        // join.
        const double y = 6 + k * 10;
        s.moveTo(0, y);
        s.cubicTo(QPointF(11, y - 3), QPointF(21, y + 3), QPointF(32, y));
        p.drawPath(s);
      }
      break;
    case Motif::Jade:
      Wrapped(p, [&] {
        p.drawEllipse(QPointF(16, 16), 9, 9);
        p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
        // This corner stroke, once wrapped, shows at all four corners.
        p.drawLine(QPointF(0, 0), QPointF(5, 5));
      });
      break;
  }
  return img;
}

// The splitter's collapse button: a bevelled strip with a small arrow. `dir` 0 left, 1 right,
// 2 up, 3 down.
QImage SplitterArrow(int dir) {
  // dir 0 and 1 make a tall 8 x 50 strip, and 2 and 3 a wide 50 x 8 one.
  const bool across = dir < 2;
  const int w = across ? 8 : 50, h = across ? 50 : 8;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The shading runs across the short side.
  QLinearGradient g = across ? QLinearGradient(0, 0, w, 0) : QLinearGradient(0, 0, 0, h);
  g.setColorAt(0, QColor(246, 238, 222));
  g.setColorAt(1, QColor(212, 194, 164));
  p.fillRect(img.rect(), g);
  p.setPen(QColor(150, 112, 74));
  // Half-pixel offsets put the antialiased 1-pixel border on pixel centres so it stays sharp.
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 60, 36));
  const QPointF c(w / 2.0, h / 2.0);
  QPolygonF tri;
  switch (dir) {
    // The tip sits 2.5 from the centre toward the pointed side and the base 1.8 the other way, 8
    // pixels wide.
    case 0: tri << c + QPointF(-2.5, 0) << c + QPointF(1.8, -4) << c + QPointF(1.8, 4); break;
    case 1: tri << c + QPointF(2.5, 0) << c + QPointF(-1.8, -4) << c + QPointF(-1.8, 4); break;
    case 2: tri << c + QPointF(0, -2.5) << c + QPointF(-4, 1.8) << c + QPointF(4, 1.8); break;
    default: tri << c + QPointF(0, 2.5) << c + QPointF(-4, -1.8) << c + QPointF(4, -1.8); break;
  }
  p.drawPolygon(tri);
  // Grip dots on either side of the arrow.
  p.setBrush(QColor(150, 112, 74));
  // Dots 10 and 14 pixels to each side of the centre along the long side: with the centre at 25 on
  // a 50 strip, they land at 11, 15, 35 and 39.
  for (double d : {-14.0, -10.0, 10.0, 14.0})
    p.drawEllipse(across ? c + QPointF(0, d) : c + QPointF(d, 0), 0.9, 0.9);
  return img;
}

// The tree's expand picture: a small box with a plus (collapsed) or a minus (expanded).
QImage TreeBox(bool collapsed) {
  QImage img(11, 11, QImage::Format_ARGB32_Premultiplied);
  // The image starts transparent, with premultiplied alpha, so any pixel left undrawn stays
  // see-through.
  img.fill(Qt::transparent);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 11);
  g.setColorAt(0, QColor(255, 252, 246));
  g.setColorAt(1, QColor(228, 216, 194));
  p.setBrush(g);
  p.setPen(QColor(140, 100, 62));
  // Without antialiasing, a 1-pixel pen on a 10 x 10 rect covers pixels 0 through 10 and fills the
  // 11-pixel image.
  p.drawRect(0, 0, 10, 10);
  p.setPen(QColor(90, 50, 30));
  p.drawLine(3, 5, 7, 5);
  // The vertical bar, added only when collapsed, turns the minus at y 5 into a plus.
  if (collapsed) p.drawLine(5, 3, 5, 7);
  return img;
}

// The application icon: a vermilion seal with the character for "book".
QImage AppIcon() {
  const int s = 256;
  QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  // A 228-pixel square, 14 in from the sides and 12 from the top, leaving room below for the
  // shadow.
  const QRectF face(14, 12, s - 28, s - 28);
  // The shadow is laid on the image before the painter opens, so the face is painted over it.
  SoftShadow(img, face.translated(0, 5), 40, QColor(0, 0, 0, 110), 8);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient g(face.topLeft(), face.bottomRight());
  g.setColorAt(0, QColor(214, 66, 48));
  g.setColorAt(1, QColor(150, 30, 24));
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(face, 40, 40);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(250, 236, 214), 6));
  // A light inner border 16 pixels inside the face's edge.
  p.drawRoundedRect(face.adjusted(16, 16, -16, -16), 26, 26);
  p.setFont(KaiFont(150, true));
  p.setPen(QColor(252, 242, 224));
  // The character is lifted 6 pixels above centre.
  p.drawText(face.adjusted(0, -6, 0, -6), Qt::AlignCenter, QStringLiteral("书"));
  // The seal's worn edge: a few specks where the ink did not take.
  Random rng(147);
  QPainterPath seal;
  seal.addRoundedRect(face, 40, 40);
  // Clipping to the seal's rounded shape keeps specks off the transparent corners.
  p.setClipPath(seal);
  p.setPen(Qt::NoPen);
  for (int k = 0; k < 60; ++k) {
    const QPointF at(face.left() + rng.Uniform() * face.width(), face.top() + rng.Uniform() * face.height());
    p.setBrush(QColor(250, 236, 214, rng.Int(40, 120)));
    p.drawEllipse(at, rng.Uniform(0.6, 1.8), rng.Uniform(0.6, 1.8));
  }
  return img;
}

}  // namespace

void AddResourceJobs(std::vector<Job>& jobs) {
  const QString res = QStringLiteral("control/IMG/Res/%1.png");
  // The lambda keeps a reference to the entry; kPatterns is a namespace-scope array, so it
  // outlives the jobs.
  for (const Pattern& pat : kPatterns) jobs.push_back(PictureJob(res.arg(pat.number), [&pat] { return PatternTile(pat); }));
  jobs.push_back(PictureJob(res.arg(244), [] { return SplitterArrow(0); }));
  jobs.push_back(PictureJob(res.arg(246), [] { return SplitterArrow(1); }));
  jobs.push_back(PictureJob(res.arg(243), [] { return SplitterArrow(2); }));
  jobs.push_back(PictureJob(res.arg(242), [] { return SplitterArrow(3); }));
  jobs.push_back(PictureJob(res.arg(239), [] { return TreeBox(true); }));
  jobs.push_back(PictureJob(res.arg(240), [] { return TreeBox(false); }));
  jobs.push_back(PictureJob(res.arg(147), [] { return AppIcon(); }));
  for (int size : {48, 128, 256}) {
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/Icon/%1.png").arg(size), [size] {
      const QImage icon = AppIcon();
      // Each size renders the 256-pixel icon anew; a 256 request returns it as is, and smaller
      // sizes are scaled down smoothly.
      return size == icon.width() ? icon : icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }));
  }
}

}  // namespace zerrin::assets
