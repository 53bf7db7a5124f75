/*
 * Renders a whole chapter tree into one picture. PlaceChapterStrip moves the laid-out tree inside
 * a margin and returns the picture size, each side capped at maxSide. PaintChapterStrip takes its
 * size from the canvas, fills it with the tiled background or plain paper, and draws the tree's
 * text over it.
 */
#include "view/core/chapter_strip.h"

#include <algorithm>

#include "view/core/page_layout.h"

namespace zerrin {

StripSize PlaceChapterStrip(chunk& root, const PageGeometry& layout, int margin, int maxSide) {
  StripSize size;
  if (root.vertical) {
    size.height = std::min(maxSide, margin + layout.lineLength + margin);
    size.width = std::min(maxSide, margin + root.width + margin);
    // Columns sit against the right edge. With margin 10 and a tree 300 wide, the width is 320 and
    // the left is 320 - 10 - 300 = 10; if maxSide is 200 the left becomes -110 and the leftmost
    // columns fall outside.
    MoveTree(root, size.width - margin - root.width, margin, layout);
  } else {
    MoveTree(root, root.x, margin, layout);
    // Rows keep their x; the picture is at least the page width, and wider when the tree's right
    // edge plus margin goes past it.
    size.width = std::min(maxSide, std::max<int>(layout.pageWidth, root.right + margin));
    size.height = std::min(maxSide, root.bottom + margin);
  }
  return size;
}

void PaintChapterStrip(Canvas& canvas, PageRenderer& renderer, const chunk& root, const Picture* background,
                       Colour paper) {
  const int width = canvas.Width();
  const int height = canvas.Height();
  if (background && background->Width() > 0 && background->Height() > 0) {
    if (root.vertical) {
      // Tiles as high as the strip, from the right edge leftwards.
      const int tile = std::max(1, background->Width() * height / background->Height());
      for (int right = width; right > 0; right -= tile) {
        renderer.DrawBackdrop(canvas, IntRect{right - tile, 0, right, height}, Backdrop{background, paper, {}});
      }
    } else {
      // Same rule for rows: the tile height keeps the aspect at the canvas width, and tiles run
      // from the top down.
      const int tile = std::max(1, background->Height() * width / background->Width());
      for (int top = 0; top < height; top += tile) {
        renderer.DrawBackdrop(canvas, IntRect{0, top, width, top + tile}, Backdrop{background, paper, {}});
      }
    }
  } else {
    renderer.DrawBackdrop(canvas, IntRect{0, 0, width, height}, Backdrop{nullptr, paper, {}});
  }
  renderer.DrawText(canvas, root, TreeStyle{.chapter = true}, width);
}

}  // namespace zerrin
