// Scroll mounts: control/IMG/画轴/N.jpg for N = 524..613. Scenery b (0..29) has its left
// roller at 524 + 3b, its right roller at 525 + 3b and the mount behind the page at 526 + 3b.
// Six paintings (mountains, plum, bamboo, lotus, pine, snowy river) meet five brocades.

#include "mounts.h"

#include "generator.h"
#include "ornament.h"
#include "scenery.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zerrin::assets {
namespace {

// ground fills the tile, figure draws its medallions, strip is the silk band round the painting,
// and roller colours the wooden caps of the rollers.
struct Brocade {
  QColor ground, figure, strip, roller;
};

const Brocade kBrocades[] = {
    {QColor(38, 56, 96), QColor(72, 92, 140), QColor(232, 222, 196), QColor(74, 40, 30)},    // indigo, rosewood
    {QColor(70, 106, 90), QColor(104, 140, 118), QColor(236, 230, 208), QColor(120, 84, 52)}, // celadon, sandalwood
    {QColor(110, 44, 62), QColor(150, 80, 96), QColor(240, 226, 210), QColor(28, 24, 24)},    // plum, black lacquer
    {QColor(150, 110, 48), QColor(188, 150, 84), QColor(246, 236, 212), QColor(236, 226, 200)}, // ochre, ivory
    {QColor(64, 64, 68), QColor(98, 98, 104), QColor(228, 224, 214), QColor(60, 110, 84)},    // ink, jade
};

// Brocade is chosen by b / 6 while the painting is chosen by b % 6. Each of the 30 sceneries
// therefore gets a different pair; b = 13, for example, gets brocade 2 and motif 1. The % 5 keeps
// larger b inside the table.
const Brocade& BrocadeOf(int b) { return kBrocades[(b / 6) % 5]; }

// The 48 px tile is used as a repeating brush. Its two medallions at (12,12) and (36,36) sit
// diagonally, so neighbouring tiles form a staggered pattern. The parity of b chooses curls or
// flowers.
QImage BrocadeTile(const Brocade& br, int b) {
  QImage tile(48, 48, QImage::Format_RGB32);
  tile.fill(br.ground);
  QPainter p(&tile);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fig = br.figure;
  // Alternate medallions: a small cloud curl and a four-petal flower, offset like a weave.
  p.setPen(QPen(fig, 1.6));
  p.setBrush(Qt::NoBrush);
  if (b % 2 == 0) {
    for (QPointF c : {QPointF(12, 12), QPointF(36, 36)}) {
      QPainterPath curl;
      for (int k = 0; k <= 30; ++k) {
        // Thirty segments sweep 3.4π, about 1.7 turns, while the radius shrinks from 8 to 2.
        const double t = k / 30.0, a = t * 3.4 * M_PI, r = 8 * (1 - 0.75 * t);
        const QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        if (k == 0) curl.moveTo(q); else curl.lineTo(q);
      }
      p.drawPath(curl);
    }
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(fig);
    for (QPointF c : {QPointF(12, 12), QPointF(36, 36)})
      for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        // Four dots of radius 3.4 set 4.5 px around the centre overlap into petals.
        p.drawEllipse(c + QPointF(std::cos(a) * 4.5, std::sin(a) * 4.5), 3.4, 3.4);
      }
  }
  // Faint diagonal strokes fill the two empty corners of the tile.
  p.setPen(QPen(WithAlpha(fig, 150), 1));
  p.drawLine(QPointF(36, 6), QPointF(42, 12));
  p.drawLine(QPointF(12, 30), QPointF(6, 36));
  return tile;
}

// Weave and a little sheen over an area already filled with the brocade tile.
void Weave(QImage& img, const QRect& area, std::uint32_t seed, double sheen) {
  // Multiplies every channel by a factor near 1. A fine thread pattern lightens where (x+y)%3 is 0
  // and darkens where (x-y)%4 is 0. On top come 150 px noise, a slow sine sheen and per-pixel
  // grain. At x = y = 0 the thread term is 1 + 0.03 − 0.02. The clamp keeps brightened channels
  // within 255.
  const Noise n(seed);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      const double thread = ((x + y) % 3 == 0 ? 0.03 : 0) - ((x - y) % 4 == 0 ? 0.02 : 0);
      const double f = 1.0 + thread + 0.05 * n.Fbm(x / 150.0, y / 150.0, 3) +
                       sheen * std::sin((x + y * 0.5) / 300.0) + 0.02 * (Grain(seed, x, y) - 0.5);
      const QRgb c = line[x];
      line[x] = qRgb(std::clamp(int(qRed(c) * f), 0, 255), std::clamp(int(qGreen(c) * f), 0, 255),
                     std::clamp(int(qBlue(c) * f), 0, 255));
    }
  }
}

}  // namespace

QImage MountPainting(int b, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // The seed depends only on b, so each run draws the same painting. Random numbers are consumed
  // in drawing order, so reordering draws changes later picks.
  const std::uint32_t seed = 5000u + static_cast<std::uint32_t>(b) * 13;
  Random rng(seed);
  const int motif = b % 6;
  const QColor silk = motif == 5 ? QColor(226, 226, 222) : QColor(238, 228, 204);
  PaintSilk(img, {silk, 0.025, 0.04, 0.05, 0.12}, seed);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  switch (motif) {
    case 0: {
      // PaintInkMountains writes into img itself, so the painter is closed around it. Reopening
      // resets the render hints, which is why antialiasing is set again.
      p.end();
      MountainLook look;
      look.strength = 0.55;
      look.layers = 3;
      look.top = 0.2;
      look.fade = 0.14;
      PaintInkMountains(img, QRectF(0, h * 0.4, w, h * 0.6), look, seed + 1);
      p.begin(&img);
      p.setRenderHint(QPainter::Antialiasing);
      PaintMoon(p, QPointF(w * (0.2 + 0.6 * rng.Uniform()), h * 0.18), w * 0.05, QColor(238, 222, 190), QColor(255, 244, 220));
      PaintBirds(p, QRectF(w * 0.3, h * 0.22, w * 0.3, h * 0.08), 5, QColor(60, 60, 64, 200), rng);
      break;
    }
    case 1: {
      PlumLook plum;
      plum.length = h * 0.26;
      plum.width = h * 0.018;
      plum.blossom = h * 0.012;
      plum.petal = b % 2 ? QColor(226, 96, 110) : QColor(240, 236, 230);
      plum.bark = QColor(48, 40, 36);
      // Both branches start just outside the side edges.
      PaintPlumBranch(p, QPointF(w * 1.02, h * 0.15), M_PI + 0.5, plum, rng);
      PaintPlumBranch(p, QPointF(-w * 0.02, h * 0.7), -0.4, plum, rng);
      break;
    }
    case 2: {
      for (int i = 0; i < 3; ++i) {
        BambooLook bamboo;
        bamboo.ink = QColor(36, 60, 46, 235);
        bamboo.height = h * rng.Uniform(0.75, 1.0);
        bamboo.width = w * 0.018;
        bamboo.leaf = h * 0.07;
        // Three stalks stand at 0.70, 0.79 and 0.88 of the width, rooted just below the bottom.
        PaintBamboo(p, QPointF(w * (0.7 + 0.09 * i), h * 1.02), bamboo, rng);
      }
      PaintRock(p, QRectF(w * 0.55, h * 0.86, w * 0.4, h * 0.13), QColor(50, 52, 54), rng);
      break;
    }
    case 3: {
      for (int i = 0; i < 7; ++i) {
        // Seven leaves are spread evenly from 0.05 to 0.95 of the width, each shifted by up to
        // ±0.04.
        const QPointF c(w * (0.05 + 0.9 * i / 6.0 + rng.Uniform(-0.04, 0.04)), h * rng.Uniform(0.8, 0.95));
        p.setPen(QPen(QColor(80, 110, 70), 3));
        p.drawLine(c, c + QPointF(0, h * 0.2));
        PaintLotusLeaf(p, c, w * rng.Uniform(0.08, 0.12), QColor(96, 136, 86), rng);
      }
      for (int i = 0; i < 3; ++i) {
        const QPointF base(w * rng.Uniform(0.15, 0.85), h * rng.Uniform(0.7, 0.8));
        p.setPen(QPen(QColor(80, 110, 70), 3));
        p.drawLine(base, base + QPointF(0, h * 0.2));
        PaintLotusFlower(p, base, w * 0.07, QColor(222, 104, 138));
      }
      PaintRipples(p, QRectF(0, h * 0.72, w, h * 0.26), 20, QColor(110, 130, 130), rng);
      break;
    }
    case 4: {
      p.end();
      MountainLook look;
      look.strength = 0.4;
      look.layers = 2;
      look.top = 0.35;
      look.fade = 0.12;
      PaintInkMountains(img, QRectF(0, h * 0.45, w, h * 0.55), look, seed + 1);
      p.begin(&img);
      p.setRenderHint(QPainter::Antialiasing);
      PaintPine(p, QPointF(w * 0.22, h * 1.0), h * 0.62, QColor(32, 42, 36, 240), rng);
      break;
    }
    default: {
      p.end();
      MountainLook look;
      look.ink = QColor(60, 66, 75);
      look.farTint = QColor(170, 175, 182);
      look.strength = 0.5;
      look.layers = 2;
      look.top = 0.25;
      look.fade = 0.08;
      PaintInkMountains(img, QRectF(0, h * 0.1, w, h * 0.45), look, seed + 1);
      p.begin(&img);
      p.setRenderHint(QPainter::Antialiasing);
      PaintBoat(p, QPointF(w * 0.5, h * 0.74), w * 0.14, QColor(40, 40, 45, 235));
      PaintRipples(p, QRectF(w * 0.25, h * 0.72, w * 0.5, h * 0.1), 10, QColor(80, 80, 90), rng);
      p.setPen(Qt::NoPen);
      // The flake count follows the area: at 876×956, the size MountPicture uses, 837456 / 2500
      // gives 334 flakes.
      for (int i = 0; i < w * h / 2500; ++i) {
        p.setBrush(QColor(255, 255, 255, rng.Int(120, 230)));
        const double r = rng.Uniform(0.8, 2.2);
        p.drawEllipse(QPointF(rng.Uniform(0, w), rng.Uniform(0, h)), r, r);
      }
      break;
    }
  }
  return img;
}

// The two rectangles under the default odd-even fill leave inner as a hole, so the tile covers
// only the border. Weave then runs over the whole image, painting included.
void MountBrocade(QImage& image, int b, const QRect& inner) {
  const Brocade& br = BrocadeOf(b);
  const QImage tile = BrocadeTile(br, b);
  QPainter p(&image);
  QPainterPath frame;
  frame.addRect(QRectF(image.rect()));
  frame.addRect(QRectF(inner));
  p.fillPath(frame, QBrush(tile));
  p.end();
  Weave(image, image.rect(), 77u + static_cast<std::uint32_t>(b), 0.04);
  p.begin(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The narrow silk strips between the brocade and the painting.
  p.setPen(QPen(br.strip, 4));
  // A light 4 px band centred 4 px outside the painting, a dark 1.5 px line at 7.5 px and a thin
  // dark line on the edge itself.
  p.drawRect(QRectF(inner).adjusted(-4, -4, 4, 4));
  p.setPen(QPen(WithAlpha(Scale(br.ground, 0.6), 200), 1.5));
  p.drawRect(QRectF(inner).adjusted(-7.5, -7.5, 7.5, 7.5));
  p.setPen(QPen(QColor(60, 50, 40, 150), 1));
  p.drawRect(QRectF(inner).adjusted(-0.5, -0.5, 0.5, 0.5));
}

// A 62 px border leaves an 876×956 painting. The painting is drawn first and the brocade is drawn
// around it.
QImage MountPicture(int b) {
  const int w = 1000, h = 1080;
  QImage img(w, h, QImage::Format_RGB32);
  const QRect inner(62, 62, w - 124, h - 124);
  {
    QPainter p(&img);
    p.drawImage(inner.topLeft(), MountPainting(b, inner.width(), inner.height()));
  }
  MountBrocade(img, b, inner);
  return img;
}

// A 64×1100 strip of brocade is shaded as a cylinder. The top and bottom 96 rows are replaced by
// wood caps.
QImage RollerPicture(int b, bool right) {
  const Brocade& br = BrocadeOf(b);
  const int w = 64, h = 1100, cap = 96;
  QImage img(w, h, QImage::Format_RGB32);
  {
    QPainter p(&img);
    p.fillRect(img.rect(), QBrush(BrocadeTile(br, b)));
  }
  const QColor wood = br.roller;
  const Noise n(900u + static_cast<std::uint32_t>(b));
  // Light falls from the page's side: the left roller is lit on its right, the right on its left.
  const double light = right ? 0.3 : 0.7;
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    const bool isCap = y < cap || y >= h - cap;
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5) / w;
      // Zero at both edges and 1 at the centre; the exponent below 1 flattens the middle. At the
      // first column u ≈ 0.0078, giving round ≈ 0.13 and f ≈ 0.53.
      const double round = std::pow(std::sin(M_PI * u), 0.55);
      // A Gaussian highlight centred at light, down to about 0.37 at 0.07 away.
      const double gloss = std::exp(-std::pow((u - light) / 0.07, 2));
      double r, g, bl;
      if (isCap) {
        const double grain = 0.08 * n.At(x / 3.0, y / 30.0) + 0.05 * n.Fbm(x / 10.0, y / 2.0, 2);
        const double f = 0.45 + 0.6 * round + grain;
        // With indigo brocade's rosewood (74,40,30) at the centre and no grain, red is 74 × 1.05 ≈
        // 78. Gloss can add up to 120, hence the clamp below.
        r = wood.red() * f + 120 * gloss;
        g = wood.green() * f + 110 * gloss;
        bl = wood.blue() * f + 100 * gloss;
      } else {
        const QRgb c = line[x];
        const double f = 0.45 + 0.6 * round;
        r = qRed(c) * f + 45 * gloss;
        g = qGreen(c) * f + 45 * gloss;
        bl = qBlue(c) * f + 45 * gloss;
      }
      line[x] = qRgb(std::clamp(int(r), 0, 255), std::clamp(int(g), 0, 255), std::clamp(int(bl), 0, 255));
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Turned rings on the caps and a gilt band where cap meets silk.
  for (int end = 0; end < 2; ++end) {
    // The gilt band lies at rows 96 and 1004. The rings are 18, 26 and 60 px from it, on the cap
    // side.
    const double y0 = end == 0 ? cap : h - cap;
    p.setPen(QPen(QColor(212, 172, 96), 4));
    p.drawLine(QPointF(0, y0), QPointF(w, y0));
    p.setPen(QPen(QColor(0, 0, 0, 90), 1.2));
    for (double d : {18.0, 26.0, 60.0}) {
      const double y = end == 0 ? y0 - d : y0 + d;
      p.drawLine(QPointF(0, y), QPointF(w, y));
    }
  }
  return img;
}

// Scenery 0 writes 524, 525 and 526; scenery 29 writes 611, 612 and 613. The mount is saved at
// quality 88 and the rollers at the default 90. Each lambda captures b by value, so the jobs can
// run on any thread in any order.
void AddMountJobs(std::vector<Job>& jobs) {
  for (int b = 0; b < kMountSceneries; ++b) {
    const int first = kFirstMountPicture + 3 * b;
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/画轴/%1.jpg").arg(first), [b] { return RollerPicture(b, false); }));
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/画轴/%1.jpg").arg(first + 1), [b] { return RollerPicture(b, true); }));
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/画轴/%1.jpg").arg(first + 2), [b] { return MountPicture(b); }, 88));
  }
}

}  // namespace zerrin::assets
