#pragma once
// The page's backdrop: the background picture stretched over the page (or plain paper when
// there is none) with the view's caption text at its top left. Paints onto any QPainter, so
// the view and picture export draw the same page.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace zerrin {

// The colour of the page where no background picture is drawn.
QColor PaperColour();

// A null `picture` gives plain paper.
void PaintPageBackdrop(QPainter& painter, const QRect& page, const QImage& picture, const QString& caption);

}  // namespace zerrin
