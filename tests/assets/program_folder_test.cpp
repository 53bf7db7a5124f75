// The pictures the build lays out under control/IMG: every picture number that the bars,
// the scroll mounts and the pendants use exists and decodes, in the folders and formats the
// page view looks for.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

QString Img(const QString& relative) { return QStringLiteral(ZERRIN_PROGRAM_DIR "/control/IMG/") + relative; }

// Reads a picture; null when it is missing or does not decode.
QImage Load(const QString& path) {
  QImageReader reader(path);
  return reader.read();
}

TEST(ProgramFolder, EveryBarButtonHasItsThreeLooks) {
  // The picture number p of every drawn button: the top bar, the right-edge bar, the left
  // column, the reading bar and the search button. Each is drawn with p, p + 1 and p + 2.
  const int buttons[] = {302, 305, 270, 273, 290, 276, 282, 288, 296, 47, 285,  // top bar
                         41, 43, 42, 61, 51,                                     // right edge
                         296, 270,                                               // left column
                         276, 45, 46, 290, 273, 285,                             // reading bar
                         279};                                                   // search
  for (int p : buttons)
    for (int look = 0; look < 3; ++look) {
      const QString path = Img(QStringLiteral("Button/0/%1.png").arg(p + look));
      const QImage image = Load(path);
      EXPECT_FALSE(image.isNull()) << path.toStdString();
      EXPECT_GE(image.width(), 25) << path.toStdString();
    }
  // Caption buttons are three times as wide as high, like the top bar's buttons.
  const QImage home = Load(Img(QStringLiteral("Button/0/302.png")));
  EXPECT_NEAR(double(home.width()) / home.height(), 3.0, 0.1);
  for (int thumb : {106, 107}) EXPECT_FALSE(Load(Img(QStringLiteral("Button/0/%1.png").arg(thumb))).isNull()) << thumb;
}

TEST(ProgramFolder, EveryScrollSceneryHasRollersAndMount) {
  for (int b = 0; b < 30; ++b) {
    const QImage left = Load(Img(QStringLiteral("画轴/%1.jpg").arg(524 + 3 * b)));
    const QImage right = Load(Img(QStringLiteral("画轴/%1.jpg").arg(525 + 3 * b)));
    const QImage mount = Load(Img(QStringLiteral("画轴/%1.jpg").arg(526 + 3 * b)));
    ASSERT_FALSE(left.isNull() || right.isNull() || mount.isNull()) << "scenery " << b;
    EXPECT_GT(left.height(), 5 * left.width()) << "a roller is a tall, narrow picture";
    EXPECT_EQ(left.size(), right.size());
    EXPECT_GE(mount.width(), 1000);
  }
}

TEST(ProgramFolder, PendantsAreLoopingAnimations) {
  QSet<int> delays;
  QList<int> numbers;
  for (int n = 1001; n <= 1221; ++n) numbers << n;
  numbers << 2001;
  for (int n : numbers) {
    const QString path = Img(QStringLiteral("动态/%1.gif").arg(n));
    QImageReader reader(path);
    ASSERT_TRUE(reader.canRead()) << path.toStdString();
    EXPECT_TRUE(reader.supportsAnimation());
    ASSERT_GT(reader.imageCount(), 1) << n;
    EXPECT_EQ(reader.loopCount(), -1) << n << " loops for ever";
    for (int f = 0; f < reader.imageCount(); ++f) {
      const QImage frame = reader.read();
      ASSERT_FALSE(frame.isNull()) << n << " frame " << f << ": " << reader.errorString().toStdString();
      const int delay = reader.nextImageDelay();
      EXPECT_GE(delay, 20) << n << " frame " << f;
      delays.insert(delay);
    }
  }
  EXPECT_GE(delays.size(), 6) << "the pendants move at different paces";
}

TEST(ProgramFolder, PendantsKeepTheirSilhouetteClear) {
  // Outside its window a pendant is transparent in every frame, so it sits on any page.
  QImageReader reader(Img(QStringLiteral("动态/1001.gif")));
  for (int f = 0; f < reader.imageCount(); ++f) {
    const QImage frame = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0) << "frame " << f;
    EXPECT_EQ(qAlpha(frame.pixel(frame.width() / 2, frame.height() / 2)), 255) << "frame " << f;
  }
}

TEST(ProgramFolder, BackgroundStylesForPageAndWideScreen) {
  const QDir root(Img(QStringLiteral("背景")));
  const QStringList styles = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  EXPECT_TRUE(styles.contains(QStringLiteral("默认")));
  EXPECT_GE(styles.size(), 3) << "the default style and at least two more";
  for (const QString& style : styles) {
    const QFileInfoList pictures = QDir(root.filePath(style)).entryInfoList(QDir::Files);
    EXPECT_GE(pictures.size(), style == u"默认" ? 3 : 2) << style.toStdString();
    for (const QFileInfo& info : pictures) {
      const QImage image = Load(info.filePath());
      ASSERT_FALSE(image.isNull()) << info.filePath().toStdString();
      if (style == u"默认") {
        EXPECT_EQ(image.width(), 1000);
      } else if (style == u"宽屏") {
        EXPECT_GE(image.width(), 1920);
      }
    }
  }
}

TEST(ProgramFolder, FramesBambooSlipsAndRules) {
  // Panel pictures 1..60; 29 is the search bar. Bamboo slips for the same numbers.
  for (int n = 1; n <= 60; ++n) {
    EXPECT_FALSE(Load(Img(QStringLiteral("Pram/默认/%1.png").arg(n))).isNull()) << n;
    EXPECT_FALSE(Load(Img(QStringLiteral("Pram/竹简/%1.jpg").arg(n))).isNull()) << n;
  }
  for (const char* kind : {"竖栏", "行线"}) {
    const QDir root(Img(QString::fromUtf8(kind)));
    const QStringList styles = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_GE(styles.size(), 2) << kind;
    for (const QString& style : styles)
      for (int n : {1, 2}) EXPECT_FALSE(Load(root.filePath(QStringLiteral("%1/%2.png").arg(style).arg(n))).isNull());
  }
}

TEST(ProgramFolder, FormerResourcePictures) {
  // The annotation patterns: k = 1..21 and the default, and 259 which no mark uses.
  for (int n = 257; n <= 278; ++n) EXPECT_FALSE(Load(Img(QStringLiteral("Res/%1.png").arg(n))).isNull()) << n;
  EXPECT_FALSE(Load(Img(QStringLiteral("Res/307.png"))).isNull());
  struct Sized {
    int number, w, h;
  };
  for (const Sized& s : {Sized{244, 8, 50}, {246, 8, 50}, {243, 50, 8}, {242, 50, 8}, {239, 11, 11}, {240, 11, 11}}) {
    const QImage image = Load(Img(QStringLiteral("Res/%1.png").arg(s.number)));
    EXPECT_EQ(image.size(), QSize(s.w, s.h)) << s.number;
  }
  EXPECT_FALSE(Load(Img(QStringLiteral("Res/147.png"))).isNull());
}

}  // namespace
