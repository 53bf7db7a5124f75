// qt_text_pages TEXT.txt OUTDIR WIDTH HEIGHT: lays out a UTF-8 text as QTextDocument pages of
// WIDTH x HEIGHT pixels in a Chinese face and saves each page as OUTDIR/0001.png, ...; prints
// the number of pages. The peer of `zerrin render --all`.

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: qt_text_pages TEXT.txt OUTDIR WIDTH HEIGHT\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) return 1;
  const QString out = QString::fromLocal8Bit(argv[2]);
  const int width = std::atoi(argv[3]);
  const int height = std::atoi(argv[4]);

  QTextDocument document;
  QFont font(QStringLiteral("LXGW WenKai"));
  font.setPixelSize(30);  // the page's default text size and face
  document.setDefaultFont(font);
  document.setDocumentMargin(75);
  document.setPlainText(QString::fromUtf8(file.readAll()));
  document.setPageSize(QSizeF(width, height));
  const int pages = document.pageCount();
  for (int page = 0; page < pages; ++page) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, -page * height);
    document.drawContents(&painter, QRectF(0, page * height, width, height));
    painter.end();
    if (!image.save(out + QStringLiteral("/%1.png").arg(page + 1, 4, 10, QLatin1Char('0')))) return 1;
  }
  std::printf("%d\n", pages);
  return 0;
}
