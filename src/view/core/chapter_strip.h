#pragma once
// The whole chapter as one picture: a horizontal chapter is one strip down the page, a
// vertical one a strip of columns to the left. The page background picture repeats along the
// strip at the page's scale.

#include "document/chunk.h"
#include "platform/canvas.h"
#include "document/page_geometry.h"
#include "view/core/page_renderer.h"

namespace zerrin {

struct StripSize {
  int width = 0;
  int height = 0;
};

// Places the laid-out chapter `margin` pixels inside the picture (a vertical chapter against
// its right edge) and returns the picture's size: the page width by the chapter's height for
// rows, the chapter's width by the column length for columns. Neither side exceeds
// `maxSide`; what lies beyond is cut off.
StripSize PlaceChapterStrip(chunk& root, const PageGeometry& layout, int margin, int maxSide);

// Paints the backdrop (the picture repeated along the strip, else `paper`) and the chapter's
// characters in the page text colour.
void PaintChapterStrip(Canvas& canvas, PageRenderer& renderer, const chunk& root, const Picture* background,
                       Colour paper);

}  // namespace zerrin
