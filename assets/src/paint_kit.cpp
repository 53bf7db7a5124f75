/*
 * Implements a deterministic drawing toolkit: gradient noise built from a seeded permutation
 * table, which can wrap with a period; fractal sums of that noise; a stateless per-pixel hash
 * grain; colour arithmetic clamped to 0..255; paper and silk textures; a font choice; and a
 * picture writer. The textures turn noise, grain and a radial vignette into one brightness factor
 * per pixel, then write it straight into the scan lines. Paper then strokes fibres drawn from a
 * Random seeded from the same seed, so the same seed and size give the same picture.
 */
#include "paint_kit.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zerrin::assets {
namespace {

// These are eight unit gradient directions, four along the axes and four diagonal. Hash picks one
// by an index from 0 to 7.
constexpr double kGradX[8] = {1, -1, 0, 0, 0.7071, -0.7071, 0.7071, -0.7071};
constexpr double kGradY[8] = {0, 0, 1, -1, 0.7071, 0.7071, -0.7071, -0.7071};

// The quintic 6t^5 - 15t^4 + 10t^3 maps 0 to 0, 0.5 to 0.5 and 1 to 1. It has flat first and
// second derivatives at both ends, so neighbouring cells join without creases.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// A period of zero or less means no wrapping. The C++ % operator keeps the sign, so a negative
// remainder is shifted up: Wrap(-1, 4) gives -1 and then 3.
int Wrap(int v, int period) {
  if (period <= 0) return v;
  v %= period;
  return v < 0 ? v + period : v;
}

// Mixes the bits with xor-shifts and multiplications. Unsigned arithmetic makes the products wrap
// modulo 2^32.
std::uint32_t HashU32(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352d;
  v ^= v >> 15;
  v *= 0x846ca68b;
  v ^= v >> 16;
  return v;
}

// Rounds to the nearest integer before clamping, so 260.4 becomes 255 and -3 becomes 0.
int Clamp255(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

}  // namespace

// perm_ holds a shuffled 0..255 followed by an exact copy. Hash can therefore index up to 511
// without wrapping a second time.
Noise::Noise(std::uint32_t seed) : perm_(512) {
  std::iota(perm_.begin(), perm_.begin() + 256, 0);
  std::mt19937 gen(seed);
  std::shuffle(perm_.begin(), perm_.begin() + 256, gen);
  std::copy(perm_.begin(), perm_.begin() + 256, perm_.begin() + 256);
}

// x & 255 reads the first half, and adding y & 255 reaches at most 510. The final & 7 picks one of
// the eight gradients. The masks also map negative coordinates into range.
int Noise::Hash(int x, int y) const { return perm_[(perm_[x & 255] + (y & 255)) & 511] & 7; }

double Noise::At(double x, double y, int period) const {
  const double fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const double dx = x - fx, dy = y - fy;
  // Wrapping the corner indices ties corner p to corner 0. With a period of 4, x in [3, 4) blends
  // corners 3 and 0, which is what x in [-1, 0) uses, so the tile repeats seamlessly.
  const int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
  const int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
  const auto dot = [&](int hx, int hy, double ox, double oy) {
    const int h = Hash(hx, hy);
    return kGradX[h] * ox + kGradY[h] * oy;
  };
  // Each corner contributes the dot product of its gradient with the offset from that corner to
  // the point. The value is therefore zero at every integer lattice point.
  const double n00 = dot(xa, ya, dx, dy);
  const double n10 = dot(xb, ya, dx - 1, dy);
  const double n01 = dot(xa, yb, dx, dy - 1);
  const double n11 = dot(xb, yb, dx - 1, dy - 1);
  const double u = Fade(dx), v = Fade(dy);
  // Interpolates in x along both rows, then in y, using the faded weights. The factor 1.4
  // stretches the result towards about [-1, 1].
  const double a = n00 + u * (n10 - n00);
  const double b = n01 + u * (n11 - n01);
  return 1.4 * (a + v * (b - a));
}

// Each octave doubles the frequency and multiplies the amplitude by gain. Dividing by the summed
// amplitudes keeps the result in At's range. With 4 octaves and gain 0.55, the amplitudes 1, 0.55,
// 0.3025 and 0.166 sum to about 2.02.
double Noise::Fbm(double x, double y, int octaves, double gain, int period) const {
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * At(x, y, period);
    norm += amp;
    amp *= gain;
    x *= 2;
    y *= 2;
    // The period doubles with the frequency, so every octave wraps at the same distance in the
    // original coordinates.
    if (period > 0) period *= 2;
  }
  return sum / norm;
}

// Spreads x and y with two multipliers, hashes them, xors in the seed and hashes again. No state
// is kept, so any pixel can be asked for in any order.
double Grain(std::uint32_t seed, int x, int y) {
  const std::uint32_t h = HashU32(seed ^ HashU32(static_cast<std::uint32_t>(x) * 73856093u ^
                                                  static_cast<std::uint32_t>(y) * 19349663u));
  // Keeps the low 24 bits and divides by 2^24. The largest result, 0xFFFFFF, gives just under 1.
  return (h & 0xFFFFFF) / double(0x1000000);
}

// t is clamped, so values outside 0..1 return an end colour. Alpha blends too. Halfway from black
// to white, 127.5 rounds to 128.
QColor Mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor(Clamp255(a.red() + (b.red() - a.red()) * t),
                Clamp255(a.green() + (b.green() - a.green()) * t),
                Clamp255(a.blue() + (b.blue() - a.blue()) * t),
                Clamp255(a.alpha() + (b.alpha() - a.alpha()) * t));
}

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(std::clamp(alpha, 0, 255));
  return c;
}

// Alpha is left unchanged. A channel of 200 scaled by 1.3 gives 260 and is clamped to 255.
QColor Scale(const QColor& c, double factor) {
  return QColor(Clamp255(c.red() * factor), Clamp255(c.green() * factor),
                Clamp255(c.blue() * factor), c.alpha());
}

void PaintPaper(QImage& image, const PaperLook& look, std::uint32_t seed) {
  const Noise clouds(seed), fibreDir(seed + 1);
  const int w = image.width(), h = image.height();
  // maxR2 is the squared distance from the centre to a corner. d2 therefore runs from 0 at the
  // centre to 1 at the corners.
  const double cx = w / 2.0, cy = h / 2.0, maxR2 = cx * cx + cy * cy;
  const double r0 = look.base.red(), g0 = look.base.green(), b0 = look.base.blue();
  for (int y = 0; y < h; ++y) {
    // Writing QRgb words straight into the scan line relies on a 32-bit format, such as the RGB32
    // or ARGB32 the header names.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      // Sampling at 1/260 of a pixel makes clouds a few hundred pixels across. The finer noise
      // below is shifted by 40 so it reads a different area.
      const double m = clouds.Fbm(x / 260.0, y / 260.0, 4, 0.55);
      const double fine = clouds.At(x / 9.0 + 40, y / 9.0 + 40);
      const double g = Grain(seed, x, y) - 0.5;
      const double d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / maxR2;
      // With the default look, m = 0.5 lightens by 0.0225. A corner, where d2 = 1, darkens by
      // 0.07.
      const double f = 1.0 + look.mottle * m + look.mottle * 0.35 * fine + look.grain * g -
                       look.vignette * d2 * d2;
      // The pulp's clouds also shift the hue a little towards warm.
      const double warm = 1.0 + 0.25 * look.mottle * m;
      line[x] = qRgb(Clamp255(r0 * f * warm), Clamp255(g0 * f), Clamp255(b0 * f / warm));
    }
  }
  // Fibres: short, slightly bent threads lighter or darker than the pulp.
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Random rng(seed + 7);
  // The fibre count scales with the area. At 500 fibres per million pixels, an 800 x 600 image
  // gets 240.
  const int count = static_cast<int>(look.fibres * (double(w) * h / 1e6));
  for (int i = 0; i < count; ++i) {
    const QPointF a(rng.Uniform(0, w), rng.Uniform(0, h));
    const double angle = rng.Uniform(0, 2 * M_PI);
    const double len = rng.Uniform(8, 46);
    const QPointF b = a + QPointF(std::cos(angle), std::sin(angle)) * len;
    // The control point is the midpoint pushed by a normal offset with a standard deviation of len
    // / 5. This bends each thread by a random amount.
    const QPointF c = (a + b) / 2 + QPointF(rng.Normal(0, len / 5), rng.Normal(0, len / 5));
    QPainterPath path(a);
    path.quadTo(c, b);
    // About 55% of fibres are lighter than the base, at 1.10 times; the rest are darker, at 0.86
    // times.
    const bool light = rng.Chance(0.55);
    const QColor col = light ? Scale(look.base, 1.10) : Scale(look.base, 0.86);
    // The alpha runs from 40 to 110 inclusive and the width from 0.5 to 1.2 pixels.
    p.setPen(QPen(WithAlpha(col, rng.Int(40, 110)), rng.Uniform(0.5, 1.2), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
  }
}

// Builds its texture like PaintPaper, from the same kind of brightness factor, but with woven
// threads and a lustre band in place of fibres, and with no hue shift.
void PaintSilk(QImage& image, const SilkLook& look, std::uint32_t seed) {
  const Noise noise(seed);
  const int w = image.width(), h = image.height();
  const double cx = w / 2.0, cy = h / 2.0, maxR2 = cx * cx + cy * cy;
  const double r0 = look.base.red(), g0 = look.base.green(), b0 = look.base.blue();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Weft threads vary in thickness along the height: a slowly wandering phase.
    const double weft = std::sin(y * 2.1 + 3 * noise.At(0.5, y / 40.0));
    for (int x = 0; x < w; ++x) {
      const double warp = std::sin(x * 2.3 + 3 * noise.At(x / 40.0, 7.5));
      // Averages the warp and weft waves and adds half of the centred grain, giving a thread value
      // of roughly -0.75..0.75.
      const double thread = 0.5 * (warp + weft) + 0.5 * (Grain(seed, x, y) - 0.5);
      const double m = noise.Fbm(x / 320.0, y / 320.0, 3, 0.5);
      // The argument grows along x * 0.6 + y. Over a w + h span this gives a little more than one
      // bright diagonal band across the image.
      const double sheen = std::sin((x * 0.6 + y) / (w + h) * M_PI * 2.2 + 0.8);
      const double d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / maxR2;
      const double f = 1.0 + look.weave * thread + look.mottle * m + look.sheen * sheen * 0.5 -
                       look.vignette * d2 * d2;
      line[x] = qRgb(Clamp255(r0 * f), Clamp255(g0 * f), Clamp255(b0 * f));
    }
  }
}

QFont KaiFont(double pixelSize, bool bold) {
  QFont font;
  // The families are tried in the order listed.
  font.setFamilies({QStringLiteral("LXGW WenKai"), QStringLiteral("AR PL UKai CN"),
                    QStringLiteral("AR PL UMing CN"), QStringLiteral("Droid Sans Fallback")});
  // The size is rounded and kept at least 1. A request of 0.3 becomes 1 pixel.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

bool SavePicture(const QImage& image, const QString& path, int quality) {
  // The suffix is compared in lower case, so ".JPG" takes the JPEG branch too.
  const QString suffix = QFileInfo(path).suffix().toLower();
  QImageWriter writer(path);
  if (suffix == u"jpg") {
    writer.setFormat("jpg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    // Converting to RGB32 drops the alpha channel before JPEG encoding.
    return writer.write(image.convertToFormat(QImage::Format_RGB32));
  }
  if (suffix == u"png") writer.setQuality(60);  // PNG: a middle compression level; the strongest costs 4x the time for 15%
  // Other suffixes are written in the format QImageWriter picks from the file name.
  return writer.write(image);
}

}  // namespace zerrin::assets
