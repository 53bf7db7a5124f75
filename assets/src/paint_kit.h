#pragma once
// The generator's drawing toolkit: deterministic randomness, gradient noise, colour helpers,
// paper and silk textures, and writing pictures. Every picture draws from its own seed, so
// the generator lays out the same pictures every time it runs.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <random>
#include <vector>

namespace zerrin::assets {

class Random final {
 public:
  explicit Random(std::uint32_t seed) : gen_(seed) {}
  double Uniform(double lo = 0.0, double hi = 1.0) {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0.0, 1.0)(gen_);
  }
  // lo..hi, both included.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  bool Chance(double p) { return Uniform() < p; }
  double Normal(double mean, double sd) { return std::normal_distribution<double>(mean, sd)(gen_); }

 private:
  std::mt19937 gen_;
};

// Two-dimensional gradient noise, roughly in [-1, 1]. With a period p > 0 the noise repeats
// every p units in x and y, which makes seamless tiles.
class Noise final {
 public:
  explicit Noise(std::uint32_t seed);
  double At(double x, double y, int period = 0) const;
  // Octaves of doubling frequency and `gain` times the amplitude; the period doubles with them.
  double Fbm(double x, double y, int octaves, double gain = 0.5, int period = 0) const;

 private:
  int Hash(int x, int y) const;
  std::vector<int> perm_;
};

// Per-pixel value hash in [0, 1): grain that does not repeat.
double Grain(std::uint32_t seed, int x, int y);

QColor Mix(const QColor& a, const QColor& b, double t);
QColor WithAlpha(QColor c, int alpha);
// Multiplies the colour's channels by `factor` (lighter above 1), clamped.
QColor Scale(const QColor& c, double factor);

struct PaperLook {
  QColor base;
  double mottle = 0.045;    // large soft clouds of the pulp
  double grain = 0.02;      // per-pixel tooth
  int fibres = 500;         // short visible fibres per million pixels
  double vignette = 0.07;   // darkening towards the corners
};
// Fills the whole image (RGB32 or ARGB32) with a paper texture.
void PaintPaper(QImage& image, const PaperLook& look, std::uint32_t seed);

struct SilkLook {
  QColor base;
  double weave = 0.03;      // the warp and weft threads
  double sheen = 0.07;      // a soft diagonal lustre
  double mottle = 0.03;
  double vignette = 0.06;
};
void PaintSilk(QImage& image, const SilkLook& look, std::uint32_t seed);

// The faces of the captions: a Kai face for Chinese, falling back to the other installed ones.
QFont KaiFont(double pixelSize, bool bold = false);

// Writes a picture; the format follows the extension (jpg quality `quality`, else lossless).
bool SavePicture(const QImage& image, const QString& path, int quality = 90);

}  // namespace zerrin::assets
