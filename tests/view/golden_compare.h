#pragma once
// Comparing a rendered picture with its golden picture in ZERRIN_GOLDEN_DIR, pixel by pixel with
// a tolerance for antialiasing and font versions. A picture that differs is written beside the
// test program (ZERRIN_GOLDEN_ACTUAL_DIR, in the build folder). ZERRIN_UPDATE_GOLDENS=1 writes the pictures
// anew (look at each before keeping it).

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>

namespace zerrin::testing {

inline void ExpectMatchesGolden(const QImage& actual, const char* name) {
  const QString path = QStringLiteral(ZERRIN_GOLDEN_DIR "/%1.png").arg(QString::fromUtf8(name));
  if (const char* update = std::getenv("ZERRIN_UPDATE_GOLDENS"); update && *update == '1') {
    ASSERT_TRUE(actual.save(path)) << path.toStdString();
    GTEST_SKIP() << "wrote " << path.toStdString();
  }
  QImage golden(path);
  ASSERT_FALSE(golden.isNull()) << "no golden " << path.toStdString() << " (ZERRIN_UPDATE_GOLDENS=1 makes it)";
  golden = golden.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(golden.size(), actual.size());
  // A pixel differs when a channel is off by more than 64; antialiasing and hinting of
  // another font build may move a few edge pixels, never whole glyphs or fills.
  int differing = 0;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb a = actual.pixel(x, y), g = golden.pixel(x, y);
      if (std::abs(qRed(a) - qRed(g)) > 64 || std::abs(qGreen(a) - qGreen(g)) > 64 ||
          std::abs(qBlue(a) - qBlue(g)) > 64) {
        ++differing;
      }
    }
  }
  const int allowed = actual.width() * actual.height() / 400;  // 0.25 %
  const QString actualPath = QStringLiteral(ZERRIN_GOLDEN_ACTUAL_DIR "/%1.actual.png").arg(QString::fromUtf8(name));
  if (differing > allowed) actual.save(actualPath);
  EXPECT_LE(differing, allowed) << name << ": " << differing << " pixels differ; the picture is in "
                                << actualPath.toStdString();
}

}  // namespace zerrin::testing
