/*
 * Paints the page's backdrop: the picture stretched over the page rectangle, or paper colour when
 * it is null, then an optional caption at the top left.
 */
#include "view/widget/page_backdrop.h"

#include <QFont>

namespace zerrin {

QColor PaperColour() { return QColor(0xF4, 0xEC, 0xD8); }

void PaintPageBackdrop(QPainter& painter, const QRect& page, const QImage& picture, const QString& caption) {
  if (picture.isNull()) {
    painter.fillRect(page, PaperColour());
  } else {
    // drawImage into a rectangle stretches without keeping the aspect ratio. save and restore keep
    // the smoothing hint off the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(page, picture);
    painter.restore();
  }
  if (caption.isEmpty()) return;
  QFont font(QStringLiteral("楷体"));
  font.setPixelSize(22);
  painter.save();
  painter.setFont(font);
  painter.setPen(QColor(0x3A, 0x2A, 0x1C));
  painter.drawText(page.adjusted(8, 6, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption);
  painter.restore();
}

}  // namespace zerrin
