/*
 * Paints ink-painting scenery motifs: layered mountains written straight into an image's pixels,
 * and brush strokes, plum branches, bamboo, pines, rocks, moon, birds, boats, clouds, lotus and
 * ripples drawn through a QPainter. BrushStroke is the shared primitive: it turns a centre path
 * into a tapered filled outline, and the branch, bamboo, pine and rock painters build on it. All
 * randomness comes from a seed or a caller's Random, so the same generator state gives the same
 * picture, but only if the draws happen in the same order. Most painters wrap their work in
 * save/restore so the caller's pen, brush and transform come back unchanged.
 */
#include "scenery.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zerrin::assets {
namespace {

double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Unit vector at an angle in radians; with Qt's y axis pointing down, a positive angle turns
// clockwise on screen.
QPointF Dir(double angle) { return {std::cos(angle), std::sin(angle)}; }

// Falls back to (1,0) for a near-zero vector, so a normal can still be formed when two sample
// points coincide.
QPointF Unit(QPointF v) {
  const double len = std::hypot(v.x(), v.y());
  return len > 1e-9 ? v / len : QPointF(1, 0);
}

}  // namespace

// Draws look.layers ridges from farthest to nearest, so nearer layers blend over farther ones.
// Each layer is a row of random bumps turned into a ridge line, then shaded downward pixel by
// pixel. Moss dots are added to the nearer layers.
void PaintInkMountains(QImage& image, const QRectF& area, const MountainLook& look,
                       std::uint32_t seed) {
  const Noise noise(seed);
  Random rng(seed + 11);
  const int x0 = std::max(0, static_cast<int>(area.left()));
  const int x1 = std::min(image.width(), static_cast<int>(std::ceil(area.right())));
  const int y1 = std::min(image.height(), static_cast<int>(std::ceil(area.bottom())));
  const double H = area.height(), W = area.width();
  QPainter dots(&image);
  dots.setRenderHint(QPainter::Antialiasing);
  dots.setPen(Qt::NoPen);

  for (int layer = 0; layer < look.layers; ++layer) {
    // Depth from 0 (farthest) to 1 (nearest); with 3 layers d is 0, 0.5, 1, and a single layer
    // counts as nearest.
    const double d = look.layers == 1 ? 1.0 : double(layer) / (look.layers - 1);
    // Baseline of the layer: the nearest sits at 0.88 of the area height, and farther layers rise.
    // With spread 0.2 and d = 0 the factor is 1 - 0.2 - 0.18 - 0.12 = 0.5, halfway down.
    const double valley = area.top() + H * (1.0 - look.spread * (1.0 - d) - 0.18 * (1 - d) - 0.12);
    // Peak height, never below 0.08 of the area height; with top 0.2 and d = 1 it is 0.8 * 0.32 -
    // 0.05 = 0.206 of the height.
    const double amp = H * std::max(0.08, (1.0 - look.top) * (0.62 - 0.3 * d) - 0.05);
    struct Bump { double c, s, h; };
    std::vector<Bump> bumps;
    const int n = look.peaks + rng.Int(0, 2);
    for (int k = 0; k < n; ++k)
      bumps.push_back({area.left() + rng.Uniform(-0.1, 1.1) * W, W * rng.Uniform(0.07, 0.2),
                       rng.Uniform(0.35, 1.0)});
    // One ridge y per image column, indexed by x - x0; empty when the area lies outside the image.
    std::vector<double> ridge(static_cast<std::size_t>(std::max(0, x1 - x0)));
    for (int x = x0; x < x1; ++x) {
      double shape = 0;
      for (const Bump& b : bumps) {
        const double u = (x - b.c) / b.s;
        // Slightly pointed peaks: an exponential of |u| rather than of u^2 near the top.
        shape = std::max(shape, b.h * std::exp(-std::pow(std::abs(u), 1.5)));
      }
      // Low-frequency noise scales the bump shape, then finer noise roughens the outline; clamping
      // at zero keeps the ridge from dropping below the baseline.
      shape *= 1.0 + 0.18 * noise.Fbm(x / 90.0 + layer * 13, layer * 3.1, 4);
      shape += 0.04 * noise.Fbm(x / 14.0, layer * 7.7, 2);
      // Image y grows downward, so a larger shape lifts the ridge higher.
      ridge[x - x0] = valley - amp * std::max(0.0, shape);
    }
    // Far layers are fainter and tinted toward farTint: at d = 0 strength is 0.32 of
    // look.strength.
    const double strength = look.strength * (0.32 + 0.68 * d);
    const QColor ink = Mix(look.farTint, look.ink, 0.25 + 0.75 * d);
    const double fade = look.fade * H * (0.7 + 0.6 * d);
    for (int x = x0; x < x1; ++x) {
      const double r = ridge[x - x0];
      const int ys = std::max(0, static_cast<int>(std::ceil(r)));
      // Shading stops 5.5 fade lengths below the ridge, where the body term has fallen to
      // exp(-5.5), about 0.004, the same as the skip threshold below.
      const int ye = std::min(y1, static_cast<int>(r + 5.5 * fade));
      for (int y = ys; y < ye; ++y) {
        const double dy = y - r;
        // A fast 2.2-pixel falloff gives a dark line just under the ridge, while the body fades
        // over the fade distance and is textured by the noise term.
        const double edge = std::exp(-dy / 2.2);
        const double body = std::exp(-dy / fade);
        const double cun = 0.5 + 0.5 * noise.Fbm(x / 5.0, y / 26.0 + layer * 5, 3);
        // Ink thins out towards the foot of the area, so it never ends in a hard edge.
        const double foot = std::min(1.0, (y1 - y) / (0.12 * H));
        const double a = std::clamp(foot * strength * (0.5 * edge + body * (0.3 + 0.7 * cun)), 0.0, 1.0);
        if (a < 0.004) continue;
        // Writes pixels directly as 32-bit QRgb values, so the image must use a 32-bit-per-pixel
        // format. RGB moves toward the ink by a, and alpha is kept.
        QRgb* px = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
        *px = qRgba(static_cast<int>(qRed(*px) * (1 - a) + ink.red() * a),
                    static_cast<int>(qGreen(*px) * (1 - a) + ink.green() * a),
                    static_cast<int>(qBlue(*px) * (1 - a) + ink.blue() * a), qAlpha(*px));
      }
    }
    // Moss dots along the nearer ridges.
    if (d > 0.4) {
      // About one dot per 14 pixels of width at full depth: width 700 and d = 1 give 50 dots.
      const int count = static_cast<int>(W / 14 * d);
      for (int i = 0; i < count; ++i) {
        // The max keeps the range valid when the area has no columns.
        const int x = rng.Int(x0, std::max(x0, x1 - 1));
        if (x - x0 >= static_cast<int>(ridge.size())) continue;
        const double r = ridge[x - x0];
        // Dots cluster on the peaks, where the ridge is high.
        if (r > valley - amp * 0.25 && rng.Chance(0.8)) continue;
        dots.setBrush(WithAlpha(look.ink, rng.Int(70, 170)));
        // Dots grow with the area once its height passes 500 pixels.
        const double rad = rng.Uniform(0.8, 2.2) * std::max(1.0, H / 500);
        dots.drawEllipse(QPointF(x + rng.Normal(0, 2), r + rng.Uniform(-1, 5)), rad * 1.3, rad);
      }
    }
  }
}

// Resamples the centre path at even arc-length steps, offsets each sample by half the local width
// along its normal, and fills the outline made of the left edge forward and the right edge back.
// startWidth and endWidth are fractions of width at the two ends.
void BrushStroke(QPainter& p, const QPainterPath& centre, double width, const QColor& ink,
                 Random& rng, double startWidth, double endWidth) {
  const double length = centre.length();
  // Paths shorter than half a pixel draw nothing.
  if (length < 0.5) return;
  // One sample every 2.5 pixels, never fewer than 8 segments: a 100-pixel path gets 40.
  const int n = std::max(8, static_cast<int>(length / 2.5));
  std::vector<QPointF> pts(n + 1);
  // percentAtLength converts distance to the path's percent parameter, which is not proportional
  // to length on curves.
  for (int i = 0; i <= n; ++i) pts[i] = centre.pointAtPercent(centre.percentAtLength(length * i / n));
  const double wobble = rng.Uniform(0, 100);
  std::vector<QPointF> left, right;
  left.reserve(n + 1);
  right.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    // Central difference for the tangent; the clamped indices make the two ends one-sided.
    const QPointF tangent = Unit(pts[std::min(n, i + 1)] - pts[std::max(0, i - 1)]);
    const QPointF normal(-tangent.y(), tangent.x());
    // The first 20% eases from startWidth up to full width, the rest eases down to endWidth: t = 0
    // gives startWidth, t = 0.2 gives 1, t = 1 gives endWidth.
    double profile = t < 0.2 ? startWidth + (1 - startWidth) * Smooth(t / 0.2)
                             : 1 + (endWidth - 1) * std::pow(Smooth((t - 0.2) / 0.8), 1.2);
    // Two beating sines add up to ±10% width wobble, phase-shifted per stroke so strokes differ.
    profile *= 1 + 0.1 * std::sin(t * 23 + wobble) * std::sin(t * 7 + wobble * 0.3);
    // A floor of a quarter pixel keeps thin tips visible.
    const double half = std::max(0.25, width * profile / 2);
    left.push_back(pts[i] + normal * half);
    right.push_back(pts[i] - normal * half);
  }
  QPolygonF poly;
  for (const QPointF& q : left) poly << q;
  for (auto it = right.rbegin(); it != right.rend(); ++it) poly << *it;
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  // Winding fill keeps the stroke solid where the outline folds over itself on sharp turns.
  p.drawPolygon(poly, Qt::WindingFill);
  p.restore();
}

// Five petals at 72° steps around the centre, then nine stamen lines with dots at their tips, then
// a small centre disc. turn rotates the whole flower.
void PaintBlossom(QPainter& p, QPointF centre, double radius, double turn, const PlumLook& look) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor edge = Scale(look.petal, 0.78);
  for (int k = 0; k < 5; ++k) {
    const double a = turn + k * 2 * M_PI / 5;
    const QPointF c = centre + Dir(a) * radius * 0.55;
    // The gradient is centred on the flower, not on the petal, so each petal is pale toward the
    // middle and full colour outside.
    QRadialGradient g(centre, radius * 1.15);
    g.setColorAt(0.0, Mix(look.petal, Qt::white, 0.65));
    g.setColorAt(1.0, look.petal);
    p.setBrush(g);
    p.setPen(QPen(WithAlpha(edge, 150), std::max(0.5, radius / 14)));
    p.drawEllipse(c, radius * 0.52, radius * 0.52);
  }
  p.setPen(QPen(WithAlpha(Scale(look.heart, 0.7), 220), std::max(0.4, radius / 18)));
  for (int k = 0; k < 9; ++k) {
    // The 0.3 rad offset keeps the stamens from lining up with the petals.
    const double a = turn + 0.3 + k * 2 * M_PI / 9;
    const QPointF tip = centre + Dir(a) * radius * 0.55;
    p.drawLine(centre, tip);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(look.heart);
  for (int k = 0; k < 9; ++k) {
    const double a = turn + 0.3 + k * 2 * M_PI / 9;
    p.drawEllipse(centre + Dir(a) * radius * 0.58, radius * 0.07, radius * 0.07);
  }
  p.setBrush(QColor(150, 170, 60));
  p.drawEllipse(centre, radius * 0.12, radius * 0.12);
  p.restore();
}

namespace {

// End point and heading of a piece of wood where blossoms and buds can be placed.
struct Twig {
  QPointF at;
  double angle;
};

// Draws one branch as three short legs (each 25 to 40% of length, so 75 to 120% in total) with two
// direction changes. It records a twig at its end, then recurses depth more levels with shorter,
// thinner children. Every twig is appended to twigs.
void GrowBranch(QPainter& p, QPointF from, double angle, double length, double width, int depth,
                const PlumLook& look, Random& rng, std::vector<Twig>& twigs) {
  // Plum wood is angular: the branch changes direction twice on its way.
  const double a1 = angle + rng.Uniform(-0.4, 0.4);
  const double kinkAngle = a1 + rng.Uniform(-0.45, 0.45);
  // The first leg follows the given angle, the second a1 and the third kinkAngle.
  const QPointF k1 = from + Dir(angle) * length * rng.Uniform(0.25, 0.4);
  const QPointF k2 = k1 + Dir(a1) * length * rng.Uniform(0.25, 0.4);
  const QPointF end = k2 + Dir(kinkAngle) * length * rng.Uniform(0.25, 0.4);
  QPainterPath path(from);
  // The curve's control point is pushed sideways by a small random amount, so the first two legs
  // bend slightly instead of meeting at a corner.
  path.quadTo(k1 + Dir(angle + M_PI / 2) * rng.Normal(0, length * 0.02), k2);
  path.lineTo(end);
  // Only the outermost level tapers to a thin tip (0.15); inner branches end at 0.55 so their
  // children join thicker wood.
  BrushStroke(p, path, width, look.bark, rng, 1.0, depth == 0 ? 0.15 : 0.55);
  // Knots: small dark dots on the wood.
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(Scale(look.bark, 0.6));
  for (int k = 0; k < 2; ++k)
    p.drawEllipse(path.pointAtPercent(rng.Uniform(0.2, 0.9)), width * 0.25, width * 0.18);
  p.restore();
  twigs.push_back({end, kinkAngle});
  if (depth <= 0) return;
  const int children = rng.Int(1, 3);
  for (int c = 0; c < children; ++c) {
    // The first child continues from the branch end; the others sprout from 40 to 90% along it.
    const double t = c == 0 ? 1.0 : rng.Uniform(0.4, 0.9);
    const QPointF start = path.pointAtPercent(std::min(1.0, t));
    // The first child keeps nearly the same heading (±0.35 rad); side shoots turn 0.5 to 1.0 rad
    // to a random side.
    const double a = kinkAngle + (c == 0 ? rng.Uniform(-0.35, 0.35)
                                         : (rng.Chance(0.5) ? 1 : -1) * rng.Uniform(0.5, 1.0));
    // Each generation is 45 to 72% as long and 58% as wide.
    GrowBranch(p, start, a, length * rng.Uniform(0.45, 0.72), width * 0.58, depth - 1, look, rng, twigs);
    // Side shoots also get a twig at their base, pushed after the recursion has added the shoot's
    // own twigs.
    if (c > 0) twigs.push_back({start, a});
  }
}

}  // namespace

// Grows all wood first, so blossoms and buds drawn afterwards lie on top of it. Each twig then
// gets a few blossoms scattered around its end, with look.blossom as both spread and size, and
// usually a bud just beyond its tip.
void PaintPlumBranch(QPainter& p, QPointF root, double angle, const PlumLook& look, Random& rng) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  std::vector<Twig> twigs;
  GrowBranch(p, root, angle, look.length, look.width, look.depth, look, rng, twigs);
  for (const Twig& t : twigs) {
    const int flowers = rng.Int(0, 2);
    for (int f = 0; f < flowers; ++f) {
      const QPointF at = t.at + QPointF(rng.Normal(0, look.blossom), rng.Normal(0, look.blossom));
      PaintBlossom(p, at, look.blossom * rng.Uniform(0.75, 1.15), rng.Uniform(0, 2 * M_PI), look);
    }
    // Buds: small closed drops on the twig ends.
    p.setPen(Qt::NoPen);
    p.setBrush(Scale(look.petal, 0.85));
    if (rng.Chance(0.7))
      p.drawEllipse(t.at + Dir(t.angle) * look.blossom * 0.9, look.blossom * 0.32, look.blossom * 0.32);
  }
  p.restore();
}

// A leaf of two cubic curves from base to tip and back, with a maximum width of 12% of the length;
// the curve on the n side bulges more than the other, so the leaf is slightly lopsided.
void PaintBambooLeaf(QPainter& p, QPointF base, double angle, double length, const QColor& ink) {
  const QPointF d = Dir(angle), n(-d.y(), d.x());
  const QPointF tip = base + d * length;
  const double w = length * 0.12;
  QPainterPath leaf(base);
  leaf.cubicTo(base + d * length * 0.25 + n * w, base + d * length * 0.6 + n * w * 0.9, tip);
  leaf.cubicTo(base + d * length * 0.6 - n * w * 0.7, base + d * length * 0.25 - n * w * 0.9, base);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(leaf);
  p.restore();
}

// Builds a stalk from segments along at(t), where t runs from 0 at the foot to 1 at the top, then
// hangs leaf clusters from the upper nodes.
void PaintBamboo(QPainter& p, QPointF foot, const BambooLook& look, Random& rng) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double lean = rng.Uniform(-0.12, 0.12) * look.height;
  // The sideways lean grows with t squared, so the stalk stays upright at the foot and bends
  // toward the top.
  const auto at = [&](double t) {
    return QPointF(foot.x() + lean * t * t, foot.y() - look.height * t);
  };
  // Each segment is about 5.5 widths tall, with at least 3: height 300 and width 10 give 5.
  const int segments = std::max(3, static_cast<int>(look.height / (look.width * 5.5)));
  std::vector<QPointF> nodes;
  for (int s = 0; s < segments; ++s) {
    const double t0 = double(s) / segments, t1 = double(s + 1) / segments;
    // 1.8 pixels expressed in t units, because at() multiplies t by the height; it leaves a small
    // gap at each node.
    const double gap = 1.8 / look.height;
    QPainterPath seg(at(t0 + gap));
    seg.lineTo(at(t1 - gap));
    // The stalk narrows by up to 35% toward the top.
    const double w = look.width * (1.0 - 0.35 * t0);
    BrushStroke(p, seg, w, look.ink, rng, 0.92, 0.85);
    // The node: a darker crescent across the stalk.
    const QPointF nodeAt = at(t1);
    p.setPen(QPen(Scale(look.ink, 0.55), std::max(1.0, w * 0.18), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(nodeAt - QPointF(w * 0.6, 0), nodeAt + QPointF(w * 0.6, 0));
    nodes.push_back(nodeAt);
  }
  for (int c = 0; c < look.leafClusters && !nodes.empty(); ++c) {
    // The cluster's node is drawn from index nodes.size() / 3 upward, keeping the lowest third of
    // nodes bare.
    const QPointF node = nodes[static_cast<std::size_t>(
        rng.Int(static_cast<int>(nodes.size() / 3), static_cast<int>(nodes.size()) - 1))];
    // Side 0 points right and π points left.
    const double side = rng.Chance(0.5) ? 0.0 : M_PI;
    // With y down, -0.5 rad from the right side (and π + 0.5 from the left) tilts the twig upward
    // and outward.
    const double twigAngle = side + (side == 0 ? -0.5 : 0.5) + rng.Uniform(-0.25, 0.25);
    const QPointF twigEnd = node + Dir(twigAngle) * look.leaf * rng.Uniform(0.5, 0.9);
    p.setPen(QPen(look.ink, std::max(1.0, look.width * 0.16), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(node, twigEnd);
    const int leaves = rng.Int(3, 5);
    for (int l = 0; l < leaves; ++l) {
      // Leaves droop: their directions fan out around straight down-and-outwards.
      const double a = (side == 0 ? 0.55 : M_PI - 0.55) + (side == 0 ? 1 : -1) * rng.Uniform(-0.6, 0.7);
      PaintBambooLeaf(p, twigEnd, a, look.leaf * rng.Uniform(0.75, 1.15),
                      WithAlpha(look.ink, rng.Int(170, 240)));
    }
  }
  p.restore();
}

namespace {

// A tuft of pine needles: short strokes fanning upwards from a point, over a soft dark mass.
void NeedleTuft(QPainter& p, QPointF c, double r, const QColor& ink, Random& rng) {
  p.save();
  p.setPen(Qt::NoPen);
  // The translate and scale squash the dark mass to 45% height and raise it by a quarter radius;
  // restoring before the needles keeps them unsquashed.
  p.translate(c + QPointF(0, -r * 0.25));
  p.scale(1.0, 0.45);
  QRadialGradient mass(QPointF(0, 0), r * 1.3);
  mass.setColorAt(0.0, WithAlpha(ink, 70));
  mass.setColorAt(1.0, WithAlpha(ink, 0));
  p.setBrush(mass);
  p.drawEllipse(QPointF(0, 0), r * 1.3, r * 1.3);
  p.restore();
  for (int k = 0; k < 34; ++k) {
    // Angles from π to 2π cover the upper half in y-down coordinates, spread over 34 needles with
    // jitter.
    const double a = M_PI + M_PI * (k + rng.Uniform(-0.4, 0.4)) / 33.0;
    const QPointF base = c + QPointF(rng.Normal(0, r * 0.08), rng.Normal(0, r * 0.05));
    const double len = r * rng.Uniform(0.75, 1.05);
    p.setPen(QPen(WithAlpha(ink, rng.Int(150, 235)), std::max(0.6, r / 28), Qt::SolidLine, Qt::RoundCap));
    // Horizontal reach is 1.35 and vertical 0.62 of the needle length, so the fan is wide and
    // flat.
    p.drawLine(base, base + QPointF(std::cos(a) * len * 1.35, std::sin(a) * len * 0.62));
  }
}

}  // namespace

// Draws an S-curved leaning trunk with bark marks, then four to six alternating side branches,
// then needle tufts along each branch and one at the crown. The tufts are drawn last so they cover
// the wood.
void PaintPine(QPainter& p, QPointF foot, double height, const QColor& ink, Random& rng) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The top leans 15 to 30% of the height to a random side.
  const double lean = rng.Uniform(0.15, 0.3) * height * (rng.Chance(0.5) ? 1 : -1);
  const QPointF top = foot + QPointF(lean, -height);
  QPainterPath trunk(foot);
  // The control points pull against the lean, which gives the trunk its S shape.
  trunk.cubicTo(foot + QPointF(-lean * 0.6, -height * 0.35), top + QPointF(-lean * 0.2, height * 0.45), top);
  const double trunkWidth = height * 0.055;
  BrushStroke(p, trunk, trunkWidth, Mix(ink, QColor(110, 90, 70), 0.35), rng, 1.0, 0.35);
  // Bark: scale-like arcs along the trunk.
  p.setBrush(Qt::NoBrush);
  // About one bark mark per 25 pixels of height: a 200-pixel pine gets 8.
  for (int k = 0; k < static_cast<int>(height / 25); ++k) {
    const double t = rng.Uniform(0.02, 0.85);
    const QPointF at = trunk.pointAtPercent(t) + QPointF(rng.Normal(0, trunkWidth * 0.18), 0);
    const double w = trunkWidth * (1 - 0.6 * t) * rng.Uniform(0.2, 0.35);
    p.setPen(QPen(WithAlpha(ink, rng.Int(120, 220)), std::max(0.6, height / 400)));
    // Qt arc angles are in sixteenths of a degree counterclockwise from 3 o'clock, so 200° to 340°
    // is a downward-sagging lower arc.
    p.drawArc(QRectF(at.x() - w, at.y() - w * 0.5, w * 2, w), 200 * 16, 140 * 16);
  }
  const int branches = rng.Int(4, 6);
  std::vector<std::pair<QPointF, double>> tufts;
  for (int b = 0; b < branches; ++b) {
    // Branches are spaced evenly over 30 to 98% of the trunk; the max guards the division.
    const double t = 0.3 + 0.68 * b / std::max(1, branches - 1);
    const QPointF from = trunk.pointAtPercent(t);
    const double dir = (b % 2 == 0) ? -1 : 1;
    // Lower branches are longer: the factor is 0.97 at t = 0.3 and 0.562 at t = 0.98.
    const double len = height * rng.Uniform(0.22, 0.38) * (1.15 - t * 0.6);
    const QPointF to = from + QPointF(dir * len, len * rng.Uniform(-0.25, 0.1));
    QPainterPath branch(from);
    branch.quadTo((from + to) / 2 + QPointF(0, -len * 0.18), to);
    BrushStroke(p, branch, height * 0.018, ink, rng, 1.0, 0.35);
    for (int c = 0; c < 3; ++c)
      tufts.push_back({branch.pointAtPercent(0.4 + 0.3 * c) + QPointF(0, -height * 0.01),
                       height * rng.Uniform(0.055, 0.085)});
  }
  tufts.push_back({top, height * 0.08});
  for (const auto& [c, r] : tufts) NeedleTuft(p, c, r, ink, rng);
  p.restore();
}

// The dome, its outline stroke, its creases and its dots all use the same 49-point outline, so the
// texture always sits on the rock's edge.
void PaintRock(QPainter& p, const QRectF& box, const QColor& ink, Random& rng) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Outline: a lumpy dome on a flat foot.
  QPolygonF outline;
  const double phase = rng.Uniform(0, 10);
  for (int k = 0; k <= 48; ++k) {
    // a runs over π to 2π, the upper half-ellipse. The y term puts a = π and a = 2π on the box's
    // bottom edge and the apex near its top, and closing the polygon gives the flat foot.
    const double a = M_PI + M_PI * k / 48.0;
    // Two sine ripples vary the radius by up to ±18%, giving the lumpy edge.
    const double r = 1.0 + 0.12 * std::sin(a * 5 + phase) + 0.06 * std::sin(a * 11 + phase * 2);
    outline << box.center() + QPointF(std::cos(a) * box.width() / 2 * r,
                                      std::sin(a) * box.height() * r + box.height() / 2);
  }
  // Transparent at the top, denser toward the foot.
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  g.setColorAt(0.0, WithAlpha(ink, 40));
  g.setColorAt(1.0, WithAlpha(ink, 140));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPolygon(outline);
  // Built as an open path, so the brushed edge follows the dome and leaves the foot unstroked.
  QPainterPath edge(outline.first());
  for (int k = 1; k < outline.size(); ++k) edge.lineTo(outline[k]);
  BrushStroke(p, edge, box.height() * 0.06, WithAlpha(ink, 220), rng, 0.6, 0.3);
  // Texture strokes running down the face of the rock.
  for (int k = 0; k < 7; ++k) {
    // Indices 8 to 40 of the 49 points keep creases off the two low ends of the dome.
    const QPointF from = outline[rng.Int(8, outline.size() - 9)];
    QPainterPath crease(from);
    crease.quadTo(from + QPointF(rng.Normal(0, box.width() * 0.08), box.height() * 0.3),
                  from + QPointF(rng.Normal(0, box.width() * 0.1), box.height() * rng.Uniform(0.4, 0.8)));
    BrushStroke(p, crease, box.height() * 0.03, WithAlpha(ink, rng.Int(90, 170)), rng, 0.8, 0.1);
  }
  p.setBrush(WithAlpha(ink, 200));
  for (int k = 0; k < 14; ++k) {
    // Dots likewise avoid the six outline points at each end.
    const QPointF at = outline[rng.Int(6, outline.size() - 7)];
    p.drawEllipse(at + QPointF(rng.Normal(0, 3), rng.Uniform(-2, 4)), box.height() * 0.018, box.height() * 0.012);
  }
  p.restore();
}

// A halo spreading to 3.2 radii and fading to transparent, then the disc with its bright spot
// offset up and left.
void PaintMoon(QPainter& p, QPointF centre, double radius, const QColor& disc, const QColor& halo) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  QRadialGradient glow(centre, radius * 3.2);
  glow.setColorAt(0.0, WithAlpha(halo, 120));
  glow.setColorAt(0.3, WithAlpha(halo, 60));
  glow.setColorAt(1.0, WithAlpha(halo, 0));
  p.setBrush(glow);
  p.drawEllipse(centre, radius * 3.2, radius * 3.2);
  QRadialGradient face(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
  face.setColorAt(0.0, Mix(disc, Qt::white, 0.5));
  face.setColorAt(1.0, disc);
  p.setBrush(face);
  p.drawEllipse(centre, radius, radius);
  p.restore();
}

// Two curved wings and a small body. flap lifts the wing tips by 0.35 span per unit: 0 keeps them
// level with the body and negative values drop them.
void PaintBird(QPainter& p, QPointF centre, double span, double flap, const QColor& ink) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ink, std::max(0.8, span * 0.07), Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const double lift = span * 0.35 * flap;
  for (int side : {-1, 1}) {
    const QPointF tip = centre + QPointF(side * span / 2, -lift);
    QPainterPath wing(centre);
    wing.quadTo(centre + QPointF(side * span * 0.22, -span * 0.28 + lift * 0.2 - span * 0.05), tip);
    p.drawPath(wing);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawEllipse(centre, span * 0.06, span * 0.045);
  p.restore();
}

// Places count birds at random in the area. Spans are 60 to 100% of 0.18 of the smaller side, and
// flaps from -0.3 to 0.8 favour raised wings.
void PaintBirds(QPainter& p, const QRectF& area, int count, const QColor& ink, Random& rng) {
  for (int i = 0; i < count; ++i) {
    const QPointF c(area.left() + rng.Uniform() * area.width(), area.top() + rng.Uniform() * area.height());
    PaintBird(p, c, rng.Uniform(0.6, 1.0) * std::min(area.width(), area.height()) * 0.18,
              rng.Uniform(-0.3, 0.8), ink);
  }
}

// The hull is closed by three quadratic curves with raised ends (-0.6h and -0.8h) and a belly
// dipping to 0.9h. The boatman is a filled triangle under a wider hat triangle, and his pole runs
// from above-left of him to below the hull.
void PaintBoat(QPainter& p, QPointF centre, double length, const QColor& ink) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  const double h = length * 0.12;
  QPainterPath hull(centre + QPointF(-length / 2, -h * 0.6));
  hull.quadTo(centre + QPointF(-length * 0.2, h * 0.9), centre + QPointF(length * 0.1, h * 0.55));
  hull.quadTo(centre + QPointF(length * 0.35, h * 0.3), centre + QPointF(length / 2, -h * 0.8));
  hull.quadTo(centre + QPointF(0, -h * 0.05), centre + QPointF(-length / 2, -h * 0.6));
  p.drawPath(hull);
  // The boatman under his hat, and his pole.
  const QPointF seat = centre + QPointF(length * 0.12, -h * 0.2);
  QPainterPath body(seat);
  body.lineTo(seat + QPointF(-length * 0.05, -length * 0.12));
  body.lineTo(seat + QPointF(length * 0.05, -length * 0.12));
  body.closeSubpath();
  p.drawPath(body);
  QPainterPath hat(seat + QPointF(-length * 0.09, -length * 0.12));
  hat.lineTo(seat + QPointF(0, -length * 0.19));
  hat.lineTo(seat + QPointF(length * 0.09, -length * 0.12));
  hat.closeSubpath();
  p.drawPath(hat);
  p.setPen(QPen(ink, std::max(0.8, length * 0.012), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(seat + QPointF(-length * 0.2, -length * 0.3), seat + QPointF(length * 0.25, h * 1.6));
  p.restore();
}

// Unites five circular lobes and a tail shape into one path, so the outline is stroked once around
// the merged shape instead of around each circle. tailLeft chooses the tail side and the curl
// direction.
void PaintCloud(QPainter& p, QPointF centre, double size, const QColor& fill, const QColor& line,
                bool tailLeft) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  struct Lobe { double dx, dy, r; };
  const Lobe lobes[] = {{-0.32, 0.05, 0.22}, {0.0, -0.12, 0.3}, {0.3, 0.02, 0.24}, {0.1, 0.14, 0.18},
                        {-0.12, 0.15, 0.17}};
  QPainterPath body;
  for (const Lobe& l : lobes) {
    QPainterPath c;
    c.addEllipse(centre + QPointF(l.dx * s, l.dy * s), l.r * s, l.r * s);
    body = body.united(c);
  }
  // Tail: a tapering sweep from the cloud's foot.
  const double dir = tailLeft ? -1 : 1;
  QPainterPath tail(centre + QPointF(dir * 0.05 * s, 0.25 * s));
  tail.cubicTo(centre + QPointF(dir * 0.35 * s, 0.42 * s), centre + QPointF(dir * 0.6 * s, 0.3 * s),
               centre + QPointF(dir * 0.85 * s, 0.38 * s));
  tail.cubicTo(centre + QPointF(dir * 0.6 * s, 0.36 * s), centre + QPointF(dir * 0.35 * s, 0.5 * s),
               centre + QPointF(-dir * 0.05 * s, 0.3 * s));
  tail.closeSubpath();
  // simplified() merges the overlapping pieces into a single outline before it is stroked.
  body = body.united(tail).simplified();
  p.setBrush(fill);
  p.setPen(QPen(line, std::max(0.8, s * 0.025), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(body);
  // A spiral curl in the larger lobes.
  p.setBrush(Qt::NoBrush);
  // Only the first three lobes, the largest, get a curl.
  for (int i = 0; i < 3; ++i) {
    const Lobe& l = lobes[i];
    const QPointF c = centre + QPointF(l.dx * s, l.dy * s);
    QPainterPath curl;
    const double r0 = l.r * s * 0.62;
    for (int k = 0; k <= 40; ++k) {
      const double t = k / 40.0;
      // The spiral turns 4.2 rad while its radius shrinks to 20% of the start.
      const double a = (tailLeft ? 1 : -1) * (0.5 + t * 4.2) + M_PI / 2;
      const double r = r0 * (1 - 0.8 * t);
      const QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
      if (k == 0) curl.moveTo(q); else curl.lineTo(q);
    }
    p.drawPath(curl);
  }
  p.restore();
}

// The rim is a 72-point circle squashed to half height, with 7- and 13-lobe wobbles of up to ±8%,
// and 14 veins from the centre.
void PaintLotusLeaf(QPainter& p, QPointF centre, double radius, const QColor& green, Random& rng) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double squash = 0.5;
  QPolygonF rim;
  const double wob = rng.Uniform(0, 10);
  for (int k = 0; k < 72; ++k) {
    const double a = k * 2 * M_PI / 72;
    const double r = radius * (1 + 0.05 * std::sin(a * 7 + wob) + 0.03 * std::sin(a * 13 + wob));
    rim << centre + QPointF(std::cos(a) * r, std::sin(a) * r * squash);
  }
  QRadialGradient g(centre, radius);
  g.setColorAt(0.0, Mix(green, Qt::white, 0.25));
  g.setColorAt(1.0, Scale(green, 0.8));
  p.setBrush(g);
  p.setPen(QPen(Scale(green, 0.6), std::max(0.8, radius / 40)));
  p.drawPolygon(rim);
  p.setPen(QPen(WithAlpha(Mix(green, Qt::white, 0.45), 170), std::max(0.6, radius / 60)));
  for (int k = 0; k < 14; ++k) {
    const double a = k * 2 * M_PI / 14 + 0.1;
    p.drawLine(centre, centre + QPointF(std::cos(a) * radius * 0.92, std::sin(a) * radius * squash * 0.92));
  }
  p.restore();
}

// Seven petals fanned around straight up (-π/2); outer petals lean up to 0.94 rad and are shorter:
// |a| = 1.25 gives 0.775 of size.
void PaintLotusFlower(QPainter& p, QPointF base, double size, const QColor& petal) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Outer pairs come first and the centre petal last, so inner petals overlap outer ones.
  const double angles[] = {-1.25, 1.25, -0.75, 0.75, -0.3, 0.3, 0.0};
  for (double a : angles) {
    const double dir = -M_PI / 2 + a * 0.75;
    const QPointF d = Dir(dir), n(-d.y(), d.x());
    const double len = size * (1.0 - 0.18 * std::abs(a));
    const QPointF tip = base + d * len;
    QPainterPath leaf(base);
    leaf.cubicTo(base + d * len * 0.3 + n * len * 0.38, base + d * len * 0.8 + n * len * 0.22, tip);
    leaf.cubicTo(base + d * len * 0.8 - n * len * 0.22, base + d * len * 0.3 - n * len * 0.38, base);
    QLinearGradient g(base, tip);
    g.setColorAt(0.0, Mix(petal, Qt::white, 0.75));
    g.setColorAt(1.0, petal);
    p.setBrush(g);
    p.setPen(QPen(WithAlpha(Scale(petal, 0.75), 180), std::max(0.6, size / 60)));
    p.drawPath(leaf);
  }
  p.restore();
}

// Each ripple is one shallow arc, 5 to 18% of the area width, bowed slightly upward, with random
// opacity and line width.
void PaintRipples(QPainter& p, const QRectF& area, int count, const QColor& line, Random& rng) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < count; ++i) {
    const QPointF c(area.left() + rng.Uniform() * area.width(), area.top() + rng.Uniform() * area.height());
    const double w = rng.Uniform(0.05, 0.18) * area.width();
    p.setPen(QPen(WithAlpha(line, rng.Int(60, 150)), rng.Uniform(0.8, 1.6), Qt::SolidLine, Qt::RoundCap));
    QPainterPath r(c - QPointF(w / 2, 0));
    r.quadTo(c + QPointF(0, -w * 0.06), c + QPointF(w / 2, 0));
    p.drawPath(r);
  }
  p.restore();
}

}  // namespace zerrin::assets
