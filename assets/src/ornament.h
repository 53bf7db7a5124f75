#pragma once
// Ornaments shared by frames, mounts and buttons: the key-fret meander, rounded panels with a
// paper or silk face, soft shadows, and small seamless pattern tiles.

#include "paint_kit.h"

#include <QPainter>
#include <QRectF>

namespace zerrin::assets {

// One key-fret (meander) hook filling `cell`; `turn` rotates it in quarter turns.
void KeyFret(QPainter& p, const QRectF& cell, const QColor& colour, double width, int turn = 0);

// A soft shadow of a rounded rectangle, blurred by drawing it small and enlarging it.
void SoftShadow(QImage& image, const QRectF& rect, double radius, const QColor& colour, double blur);

// A paper-faced rounded panel: texture clipped to the rounded rectangle.
void PaperPanel(QImage& image, const QRectF& rect, double radius, const PaperLook& look,
                std::uint32_t seed, int alpha = 255);

// A colourway: the ground of a panel or button and its accent (borders, captions).
struct Colourway {
  QColor ground;
  QColor accent;
  QColor deep;  // a darker companion of the accent, for gradients
};
const std::vector<Colourway>& Colourways();

}  // namespace zerrin::assets
