#pragma once
// Motifs of Chinese painting drawn procedurally: ink-wash mountains, brush strokes, plum
// blossom, bamboo, pine, moon, birds, boats, auspicious clouds, lotus and water. Backgrounds,
// mounts, frames and the animated pendants share them.

#include "paint_kit.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace zerrin::assets {

struct MountainLook {
  QColor ink{38, 42, 48};
  QColor farTint{120, 140, 150};  // the farthest layer leans towards this colour
  int layers = 3;
  double top = 0.35;      // highest peak, as a fraction of the area's height
  double spread = 0.45;   // how far apart the layers' foot lines lie (fraction of the height)
  double strength = 0.8;  // ink density of the nearest layer (0..1)
  double fade = 0.22;     // how quickly the ink fades below a ridge (fraction of the height)
  int peaks = 4;          // main peaks per layer
};
// Paints layered mountains into `area` of an RGB32/ARGB32 image, far layers paler.
void PaintInkMountains(QImage& image, const QRectF& area, const MountainLook& look,
                       std::uint32_t seed);

// A stroke along `centre` whose width swells from the start and tapers to a point, with the
// slightly ragged edge of a brush. `width` is the widest point.
void BrushStroke(QPainter& p, const QPainterPath& centre, double width, const QColor& ink,
                 Random& rng, double startWidth = 0.35, double endWidth = 0.05);

// A plum branch growing from `root` towards `angle` (radians, 0 = right, clockwise y-down),
// with blossoms and buds at its twigs.
struct PlumLook {
  QColor bark{52, 40, 36};
  QColor petal{232, 120, 140};
  QColor heart{250, 220, 120};
  double length = 300;
  double width = 14;
  double blossom = 11;   // petal radius
  int depth = 4;
};
void PaintPlumBranch(QPainter& p, QPointF root, double angle, const PlumLook& look, Random& rng);
void PaintBlossom(QPainter& p, QPointF centre, double radius, double turn, const PlumLook& look);

struct BambooLook {
  QColor ink{40, 70, 55};
  double height = 600;
  double width = 14;
  int leafClusters = 5;
  double leaf = 60;     // leaf length
};
void PaintBamboo(QPainter& p, QPointF foot, const BambooLook& look, Random& rng);
// One tapered leaf from `base` pointing at `angle`.
void PaintBambooLeaf(QPainter& p, QPointF base, double angle, double length, const QColor& ink);

void PaintPine(QPainter& p, QPointF foot, double height, const QColor& ink, Random& rng);

// A garden rock filling the lower half-ellipse of `box`, in ink.
void PaintRock(QPainter& p, const QRectF& box, const QColor& ink, Random& rng);

// A moon with a soft halo.
void PaintMoon(QPainter& p, QPointF centre, double radius, const QColor& disc, const QColor& halo);

// Small flying birds, two brush arcs each, within `area`.
void PaintBirds(QPainter& p, const QRectF& area, int count, const QColor& ink, Random& rng);
void PaintBird(QPainter& p, QPointF centre, double span, double flap, const QColor& ink);

// A little fishing boat with its boatman, seen from the side.
void PaintBoat(QPainter& p, QPointF centre, double length, const QColor& ink);

// An auspicious cloud: curled lobes with an outline, and a trailing tail.
void PaintCloud(QPainter& p, QPointF centre, double size, const QColor& fill, const QColor& line,
                bool tailLeft);

// A lotus leaf seen from above at an angle, and a lotus flower.
void PaintLotusLeaf(QPainter& p, QPointF centre, double radius, const QColor& green, Random& rng);
void PaintLotusFlower(QPainter& p, QPointF base, double size, const QColor& petal);

// Horizontal ripples of water, pale lines.
void PaintRipples(QPainter& p, const QRectF& area, int count, const QColor& line, Random& rng);

}  // namespace zerrin::assets
