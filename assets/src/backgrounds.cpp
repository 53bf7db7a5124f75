// Page backgrounds: control/IMG/背景/<style>/NN.jpg. "默认" is the default set, sized for the
// 1000-pixel page; "宽屏" holds the same designs laid out for a wide screen; "素雅" plain
// tinted papers; "水墨" fuller ink paintings. Text is read over these, so the default set keeps
// its motifs pale and towards the edges.

#include "generator.h"
#include "paint_kit.h"
#include "scenery.h"

#include <QPainter>

#include <cmath>

namespace zerrin::assets {
namespace {

// Renders each page background from a Design and a size. DrawBackground always starts from a paper
// or silk ground and then lays scenery over it in one of three ways: straight onto the image,
// through a full-size translucent layer, or through BlurredOverlay's quarter-size layer. Which way
// is used depends on how soft each design should look. Inside every design, the ratio of width to
// height chooses between the wide layout and the page layout, and Crackle crazes the celadon
// ground after the paper is painted. AddBackgroundJobs queues one picture job per design and style
// folder. Each seed comes only from the design and the width, so the two sizes of one design get
// different textures.
enum class Design {
  RicePaper, Silk, InkLandscape, BambooShadow, PlumBlossom, Celadon, LotusPond, Clouds,
  PlainMoonWhite, PlainApricot, PlainLotusRoot, PlainBeanGreen,
  MistyPeaks, SnowRiver, PineWind, BambooRock,
};

// Draws a layer at a quarter of the size and lays it over the picture enlarged, which blurs it
// like a shadow cast through a paper window.
void BlurredOverlay(QImage& image, double opacity, const std::function<void(QPainter&, double)>& draw) {
  // At a quarter scale, a 1920 x 1080 image gets a 480 x 270 layer. The smooth enlargement back to
  // full size is what softens every edge.
  const double s = 0.25;
  QImage layer(static_cast<int>(image.width() * s), static_cast<int>(image.height() * s),
               QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    // Scaling the painter lets draw work in full-image coordinates while landing on the small
    // layer. The inner scope ends this painter before the layer is scaled, so all painting on it
    // is finished first.
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.scale(s, s);
    draw(lp, s);
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The opacity applies to the layer as a whole, not to each stroke that draw made.
  p.setOpacity(opacity);
  // The layer is scaled to the image's own size, so any rounding in the quarter size is stretched
  // away rather than leaving a gap.
  p.drawImage(QRectF(0, 0, image.width(), image.height()),
              layer.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Darkens pixels where two octaves of noise pass near zero, which gives thin crackle lines. Only
// pixels with |v| below 0.022 change, and strength is how much the very centre of a line darkens.
void Crackle(QImage& image, std::uint32_t seed, double strength) {
  const Noise n(seed);
  for (int y = 0; y < image.height(); ++y) {
    // The scan line is read as QRgb, which suits 32-bit formats such as the Format_RGB32 image
    // that DrawBackground creates.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double v = std::abs(n.At(x / 120.0, y / 120.0) + 0.25 * n.At(x / 30.0, y / 30.0));
      if (v > 0.022) continue;
      // Worked example with strength 0.07: at v = 0, f = 0.93; at v = 0.011, f = 0.965; as v nears
      // 0.022, f nears 1. So each line fades out at its edges instead of ending sharply.
      const double f = 1.0 - strength * (1.0 - v / 0.022);
      const QRgb c = line[x];
      line[x] = qRgb(static_cast<int>(qRed(c) * f), static_cast<int>(qGreen(c) * f),
                     static_cast<int>(qBlue(c) * f));
    }
  }
}

// Paints the ground first in every branch because the later layers draw over it. rng is seeded
// with the same seed, so the placement of scenery follows from the design and width.
QImage DrawBackground(Design design, int w, int h, std::uint32_t seed) {
  QImage img(w, h, QImage::Format_RGB32);
  Random rng(seed);
  // A 1920 x 1080 image is wide (1920 > 1404), while 1000 x 1080 is not, so one design fills both
  // folders with different layouts.
  const bool wide = w > h * 1.3;
  switch (design) {
    case Design::RicePaper:
      PaintPaper(img, {QColor(244, 237, 222), 0.05, 0.022, 650, 0.08}, seed);
      break;
    case Design::Silk:
      PaintSilk(img, {QColor(234, 220, 190), 0.035, 0.06, 0.05, 0.1}, seed);
      break;
    case Design::InkLandscape: {
      PaintPaper(img, {QColor(241, 237, 227), 0.04, 0.02, 450, 0.06}, seed);
      MountainLook look;
      look.strength = 0.34;
      look.layers = 3;
      look.top = 0.3;
      look.fade = 0.16;
      look.peaks = wide ? 6 : 4;
      // The mountains fill the lower half of the picture. seed + 1 keeps their seed apart from the
      // one the paper used.
      PaintInkMountains(img, QRectF(0, h * 0.5, w, h * 0.5), look, seed + 1);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      PaintMoon(p, QPointF(w * 0.82, h * 0.2), h * 0.05, QColor(236, 226, 205), QColor(255, 250, 235));
      PaintBirds(p, QRectF(w * 0.55, h * 0.25, w * 0.2, h * 0.1), 4, QColor(80, 80, 85, 150), rng);
      // The boat size is a fraction of the width: 0.05 x 1920 = 96 px wide versus 0.08 x 1000 = 80
      // px, so the two sizes come out close.
      PaintBoat(p, QPointF(w * 0.3, h * 0.92), w * (wide ? 0.05 : 0.08), QColor(70, 70, 75, 170));
      PaintRipples(p, QRectF(w * 0.1, h * 0.9, w * 0.5, h * 0.08), 14, QColor(90, 90, 95), rng);
      break;
    }
    case Design::BambooShadow: {
      PaintPaper(img, {QColor(237, 240, 229), 0.04, 0.02, 450, 0.07}, seed);
      BlurredOverlay(img, 0.5, [&](QPainter& p, double) {
        // A separate Random seeded with seed + 3 makes the stalks independent of how much of rng
        // has been drawn from.
        Random r(seed + 3);
        for (int i = 0; i < (wide ? 5 : 3); ++i) {
          BambooLook b;
          b.ink = QColor(70, 95, 80, 200);
          b.height = h * r.Uniform(0.9, 1.2);
          b.width = w * (wide ? 0.012 : 0.02) * r.Uniform(0.8, 1.2);
          b.leaf = h * 0.09;
          b.leafClusters = 6;
          // The stalks cluster at the right edge. At w = 1000 they stand at x = 800, 870 and 940;
          // the wide layout places five from 0.78 w to 0.98 w.
          const double x = wide ? w * (0.78 + 0.05 * i) : w * (0.8 + 0.07 * i);
          // Each stalk is rooted at 1.05 h, below the bottom edge, so no stalk base shows.
          PaintBamboo(p, QPointF(x, h * 1.05), b, r);
        }
      });
      break;
    }
    case Design::PlumBlossom: {
      PaintPaper(img, {QColor(245, 238, 226), 0.045, 0.02, 500, 0.08}, seed);
      // The branches are painted onto their own layer, which is then composited once at 0.7. This
      // fades them as a whole instead of fading each stroke on its own.
      QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
      layer.fill(Qt::transparent);
      {
        QPainter p(&layer);
        PlumLook plum;
        plum.length = h * 0.28;
        plum.width = h * 0.02;
        plum.blossom = h * 0.013;
        plum.depth = 4;
        // Both branches root just past the right edge, at 1.02 w. Their angles lie 0.35 above and
        // 0.25 below π, and the second branch uses the shorter length set just before it.
        PaintPlumBranch(p, QPointF(w * 1.02, h * 0.22), M_PI + 0.35, plum, rng);
        plum.length = h * 0.2;
        PaintPlumBranch(p, QPointF(w * 1.02, h * 0.62), M_PI - 0.25, plum, rng);
      }
      QPainter p(&img);
      p.setOpacity(0.7);
      p.drawImage(0, 0, layer);
      break;
    }
    case Design::Celadon:
      PaintPaper(img, {QColor(212, 226, 212), 0.04, 0.015, 250, 0.08}, seed);
      Crackle(img, seed + 5, 0.07);
      break;
    case Design::LotusPond: {
      PaintPaper(img, {QColor(238, 241, 232), 0.04, 0.02, 400, 0.07}, seed);
      QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
      layer.fill(Qt::transparent);
      {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        const int leaves = wide ? 9 : 6;
        for (int i = 0; i < leaves; ++i) {
          // Each leaf centre is spread evenly with jitter of up to 0.3 of a step. With 6 leaves
          // the first lands at 0.05 ± 0.054 of w and the last at 0.95 ± 0.054.
          const QPointF c(w * (0.05 + 0.9 * (i + rng.Uniform(-0.3, 0.3)) / (leaves - 1)),
                          h * rng.Uniform(0.86, 0.98));
          p.setPen(QPen(QColor(95, 125, 85), 3));
          // The stem runs downward from the leaf, 0.15 h long, so for most leaves it reaches past
          // the bottom edge.
          p.drawLine(c, c + QPointF(0, h * 0.15));
          PaintLotusLeaf(p, c, h * rng.Uniform(0.06, 0.09), QColor(110, 150, 100), rng);
        }
        for (int i = 0; i < (wide ? 3 : 2); ++i) {
          // The flowers sit between 0.8 h and 0.86 h, above the leaves at 0.86 h to 0.98 h, so the
          // blooms rise over the pads.
          const QPointF base(w * rng.Uniform(0.15, 0.85), h * rng.Uniform(0.8, 0.86));
          p.setPen(QPen(QColor(95, 125, 85), 3));
          p.drawLine(base, base + QPointF(0, h * 0.12));
          PaintLotusFlower(p, base, h * 0.055, QColor(226, 120, 150));
        }
        PaintRipples(p, QRectF(0, h * 0.78, w, h * 0.2), wide ? 30 : 18, QColor(120, 150, 150), rng);
      }
      QPainter p(&img);
      p.setOpacity(0.55);
      p.drawImage(0, 0, layer);
      break;
    }
    case Design::Clouds: {
      PaintSilk(img, {QColor(224, 231, 238), 0.025, 0.06, 0.04, 0.08}, seed);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      const int count = wide ? 16 : 10;
      for (int i = 0; i < count; ++i) {
        // Spread the clouds over a loose grid so they never clump.
        const int cols = wide ? 6 : 4;
        // With count 10 and cols 4 there are (10 + 3) / 4 = 3 rows. For i = 5 (column 1, row 1),
        // gx falls within (1.1..1.9) / 4 and gy within (1.1..1.9) / 3. The jitter stays between
        // 0.1 and 0.9 of a cell, so no two centres share a cell.
        const double gx = (i % cols + rng.Uniform(0.1, 0.9)) / cols;
        const double gy = (i / cols + rng.Uniform(0.1, 0.9)) / ((count + cols - 1) / cols);
        PaintCloud(p, QPointF(w * gx, h * gy), h * rng.Uniform(0.07, 0.11), QColor(236, 241, 246, 150),
                   QColor(170, 185, 205, 120), rng.Chance(0.5));
      }
      break;
    }
    case Design::PlainMoonWhite:
      PaintPaper(img, {QColor(238, 241, 243), 0.035, 0.018, 350, 0.05}, seed);
      break;
    case Design::PlainApricot:
      PaintPaper(img, {QColor(246, 234, 204), 0.04, 0.02, 450, 0.07}, seed);
      break;
    case Design::PlainLotusRoot:
      PaintSilk(img, {QColor(236, 224, 230), 0.03, 0.05, 0.04, 0.07}, seed);
      break;
    case Design::PlainBeanGreen:
      PaintPaper(img, {QColor(225, 236, 216), 0.04, 0.018, 350, 0.06}, seed);
      break;
    case Design::MistyPeaks: {
      PaintPaper(img, {QColor(238, 233, 220), 0.05, 0.02, 500, 0.1}, seed);
      MountainLook look;
      look.strength = 0.75;
      look.layers = 4;
      look.top = 0.12;
      look.spread = 0.55;
      look.fade = 0.14;
      look.peaks = wide ? 6 : 3;
      // The peaks fill the lower three quarters of the picture, more than in the other designs.
      PaintInkMountains(img, QRectF(0, h * 0.25, w, h * 0.75), look, seed + 1);
      QPainter p(&img);
      PaintBirds(p, QRectF(w * 0.15, h * 0.12, w * 0.25, h * 0.12), 5, QColor(50, 50, 55, 200), rng);
      break;
    }
    case Design::SnowRiver: {
      PaintPaper(img, {QColor(226, 226, 222), 0.05, 0.02, 400, 0.12}, seed);
      MountainLook look;
      look.ink = QColor(60, 66, 75);
      look.farTint = QColor(170, 175, 182);
      look.strength = 0.55;
      look.layers = 2;
      look.top = 0.25;
      look.fade = 0.08;  // snow keeps the slopes light
      PaintInkMountains(img, QRectF(0, h * 0.15, w, h * 0.45), look, seed + 1);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      PaintBoat(p, QPointF(w * 0.55, h * 0.72), w * (wide ? 0.07 : 0.12), QColor(40, 40, 45, 230));
      PaintRipples(p, QRectF(w * 0.3, h * 0.7, w * 0.5, h * 0.1), 10, QColor(80, 80, 90), rng);
      p.setPen(Qt::NoPen);
      // One flake per 2500 pixels: 1000 x 1080 gives 432 flakes. They are drawn last, so they fall
      // over the mountains and the boat.
      for (int i = 0; i < w * h / 2500; ++i) {
        p.setBrush(QColor(255, 255, 255, rng.Int(120, 230)));
        const double r = rng.Uniform(0.8, 2.4);
        p.drawEllipse(QPointF(rng.Uniform(0, w), rng.Uniform(0, h)), r, r);
      }
      break;
    }
    case Design::PineWind: {
      PaintPaper(img, {QColor(236, 232, 218), 0.05, 0.02, 500, 0.1}, seed);
      MountainLook look;
      look.strength = 0.45;
      look.layers = 2;
      look.top = 0.3;
      look.fade = 0.12;
      PaintInkMountains(img, QRectF(0, h * 0.45, w, h * 0.55), look, seed + 1);
      QPainter p(&img);
      // The pine is rooted on the bottom edge, further left in the wide layout, and stands 0.7 h
      // tall.
      PaintPine(p, QPointF(w * (wide ? 0.12 : 0.2), h * 1.0), h * 0.7, QColor(35, 45, 40, 235), rng);
      PaintMoon(p, QPointF(w * 0.75, h * 0.18), h * 0.045, QColor(240, 225, 190), QColor(255, 245, 220));
      break;
    }
    case Design::BambooRock: {
      PaintPaper(img, {QColor(240, 236, 224), 0.05, 0.02, 500, 0.1}, seed);
      QPainter p(&img);
      for (int i = 0; i < 3; ++i) {
        BambooLook b;
        b.ink = QColor(40, 60, 48, 230);
        b.height = h * rng.Uniform(0.6, 0.9);
        b.width = h * 0.014;
        b.leaf = h * 0.07;
        PaintBamboo(p, QPointF(w * (0.18 + 0.07 * i), h * 0.95), b, rng);
      }
      // The rock is drawn after the three stalks, which start 0.07 w apart from 0.18 w, so it
      // covers their bases.
      PaintRock(p, QRectF(w * 0.05, h * 0.8, w * 0.32, h * 0.16), QColor(45, 48, 50), rng);
      break;
    }
  }
  return img;
}

}  // namespace

// Queues 24 jobs: the eight default designs at both sizes, then four plain and four ink designs at
// page size.
void AddBackgroundJobs(std::vector<Job>& jobs) {
  const Design defaults[] = {Design::RicePaper, Design::Silk, Design::InkLandscape, Design::BambooShadow,
                             Design::PlumBlossom, Design::Celadon, Design::LotusPond, Design::Clouds};
  const auto add = [&](const QString& style, int n, Design d, int w, int h) {
    // The seed is 1000 times the enum value plus the width. For example, Silk at 1000 gives 2000
    // and at 1920 gives 2920. Reordering Design therefore changes every picture.
    const std::uint32_t seed = 1000u * static_cast<std::uint32_t>(d) + static_cast<std::uint32_t>(w);
    // The number is padded to two digits, so 1 becomes "01". The lambda copies d, w, h and seed,
    // so it stays valid after add returns.
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/背景/%1/%2.jpg").arg(style).arg(n, 2, 10, QChar('0')),
                              [=] { return DrawBackground(d, w, h, seed); }, 88));
  };
  // n is reset before each folder, so each folder numbers its pictures from 01.
  int n = 1;
  for (Design d : defaults) add(QStringLiteral("默认"), n++, d, 1000, 1080);
  n = 1;
  for (Design d : defaults) add(QStringLiteral("宽屏"), n++, d, 1920, 1080);
  n = 1;
  for (Design d : {Design::PlainMoonWhite, Design::PlainApricot, Design::PlainLotusRoot, Design::PlainBeanGreen})
    add(QStringLiteral("素雅"), n++, d, 1000, 1080);
  n = 1;
  for (Design d : {Design::MistyPeaks, Design::SnowRiver, Design::PineWind, Design::BambooRock})
    add(QStringLiteral("水墨"), n++, d, 1000, 1080);
}

}  // namespace zerrin::assets
