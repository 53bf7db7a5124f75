// Banner strips and book covers for the page view's banner and pendants:
// control/IMG/Banner/N.png (N = 1..6), small hand scrolls 1000 x 100 with a silk middle;
// control/IMG/Book/N.png (N = 1..8), thread-bound book covers 200 x 280 with a title slip.

#include "generator.h"
#include "ornament.h"
#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainter>

namespace zerrin::assets {
namespace {

// Paints the banner strips and book covers and queues one job per picture. Each picture depends
// only on its number, which picks the colourway or cover colour and seeds the silk or paper
// texture. Banners are silk bodies with brocade edges and wooden rollers on a transparent canvas.
// Covers are opaque paper with stitches near the spine and a vertical title slip.
QImage Banner(int n) {
  // Subtracting 1 turns the number into an index. The modulo wraps the index if there are fewer
  // colourways than banners.
  const Colourway& cw = Colourways()[static_cast<std::size_t>(n - 1) % Colourways().size()];
  const int w = 1000, h = 100;
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  const QRectF body(22, 10, w - 44, h - 20);
  SoftShadow(img, body.translated(0, 3), 4, QColor(0, 0, 0, 90), 5);
  QImage silk(body.size().toSize(), QImage::Format_RGB32);
  // The seeds for banners run from 301 to 306, apart from those for covers, 401 to 408.
  PaintSilk(silk, {cw.ground, 0.03, 0.05, 0.04, 0.05}, 300u + static_cast<std::uint32_t>(n));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.drawImage(body.topLeft(), silk);
  // Brocade edges along the top and bottom, and rollers at both ends.
  p.setPen(Qt::NoPen);
  p.setBrush(cw.deep);
  p.drawRect(QRectF(body.left(), body.top(), body.width(), 8));
  p.drawRect(QRectF(body.left(), body.bottom() - 8, body.width(), 8));
  p.setPen(QPen(Mix(cw.accent, Qt::white, 0.5), 1));
  p.drawLine(QPointF(body.left(), body.top() + 9.5), QPointF(body.right(), body.top() + 9.5));
  p.drawLine(QPointF(body.left(), body.bottom() - 9.5), QPointF(body.right(), body.bottom() - 9.5));
  // The rollers stand at x = 4 and x = 974, each 22 px wide, overlapping the ends of the body,
  // which runs from 22 to 978.
  for (double x : {4.0, double(w - 26)}) {
    QLinearGradient g(x, 0, x + 22, 0);
    g.setColorAt(0, QColor(70, 40, 26));
    g.setColorAt(0.45, QColor(160, 110, 70));
    g.setColorAt(1, QColor(60, 34, 22));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(x, 2, 22, h - 4), 6, 6);
    p.setBrush(QColor(212, 172, 96));
    p.drawRect(QRectF(x, 14, 22, 3));
    p.drawRect(QRectF(x, h - 17, 22, 3));
  }
  // One small fret is placed every 60 px along the top brocade band.
  for (double x = body.left() + 30; x < body.right() - 40; x += 60)
    KeyFret(p, QRectF(x, body.top() + 1, 6, 6), WithAlpha(Mix(cw.accent, Qt::white, 0.6), 200), 1);
  return img;
}

QImage BookCover(int n) {
  static const QColor kCovers[] = {QColor(40, 62, 104), QColor(110, 60, 40), QColor(50, 96, 80), QColor(120, 40, 46),
                                   QColor(70, 70, 76), QColor(150, 120, 70), QColor(60, 80, 120), QColor(96, 70, 100)};
  static const char* const kTitles[] = {"卷一", "卷二", "卷三", "卷四", "卷五", "卷六", "卷七", "卷八"};
  // (n - 1) % 8 maps numbers 1..8 onto the eight colours and titles.
  const QColor cover = kCovers[(n - 1) % 8];
  const int w = 200, h = 280;
  QImage img(w, h, QImage::Format_RGB32);
  PaintPaper(img, {cover, 0.06, 0.04, 900, 0.12}, 400u + static_cast<std::uint32_t>(n));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The binding: stitches through holes near the spine on the right.
  const double spine = w - 20;
  p.setPen(QPen(QColor(236, 230, 214), 2.2));
  for (double y : {28.0, 100.0, 180.0, 252.0}) {
    p.drawLine(QPointF(spine, y), QPointF(w, y));
    p.drawLine(QPointF(spine, y - 6), QPointF(spine, y + 6));
  }
  p.drawLine(QPointF(spine, 28), QPointF(spine, 252));
  // The title slip.
  const QRectF slip(22, 22, 40, 150);
  p.setPen(QPen(QColor(120, 100, 80), 1));
  p.setBrush(QColor(246, 240, 224));
  p.drawRect(slip);
  p.setPen(QPen(QColor(178, 52, 40), 1));
  p.drawRect(slip.adjusted(3, 3, -3, -3));
  p.setFont(KaiFont(26, true));
  p.setPen(QColor(40, 30, 26));
  const QString title = QString::fromUtf8(kTitles[(n - 1) % 8]);
  // The title is drawn one character per 40 px row, so a two-character title occupies y = 40 to
  // 120 of the slip.
  for (int i = 0; i < title.size(); ++i)
    p.drawText(QRectF(slip.left(), slip.top() + 18 + i * 40, slip.width(), 40), Qt::AlignCenter, title.mid(i, 1));
  return img;
}

}  // namespace

// Queues 14 jobs: banners 1..6 and covers 1..8.
void AddExtraJobs(std::vector<Job>& jobs) {
  for (int n = 1; n <= 6; ++n)
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/Banner/%1.png").arg(n), [n] { return Banner(n); }));
  for (int n = 1; n <= 8; ++n)
    jobs.push_back(PictureJob(QStringLiteral("control/IMG/Book/%1.png").arg(n), [n] { return BookCover(n); }));
}

}  // namespace zerrin::assets
