/*
 * Scrolls and places the page's screens. ScrollTo clamps the position and re-places the tree
 * through the virtual Place: plain screens move the tree, and list screens lay out the drawn list.
 * A chapter click moves the caret to the line and item that LineAt hits.
 */
#include "view/core/page/page_screens.h"

#include <algorithm>

#include "view/core/layout/click_placement.h"
#include "view/core/paint/drawn_list.h"
#include "view/core/layout/page_input.h"
#include "view/core/layout/page_layout.h"

namespace zerrin {

bool PageScreen::OnWheel(int delta, int top, const PageGeometry& geometry) {
  const int before = scroll_;
  // With delta equal to kWheelNotch the position drops by 25. Half a notch gives 12, because
  // integer division truncates.
  ScrollTo(scroll_ - delta * 25 / kWheelNotch, top, geometry);
  return scroll_ != before;
}

void PageScreen::ScrollTo(int position, int top, const PageGeometry& geometry) {
  chunk* tree = root();
  if (!tree) return;
  // Example: a tree 1000 high with 600 visible clamps to 0..400. A tree shorter than the visible
  // height clamps to 0.
  scroll_ = std::clamp(position, 0, std::max(0, tree->height - visibleHeight_));
  Place(*tree, tree->x, top - scroll_, geometry);
}

void PageScreen::Place(chunk& tree, int x, int y, const PageGeometry& geometry) { MoveTree(tree, x, y, geometry); }

void ListScreen::Place(chunk& tree, int x, int y, const PageGeometry& geometry) {
  PlaceDrawnList(tree, x, y, geometry);
}

bool ChapterScreen::OnClick(Point at, MouseButton button) {
  if (button != MouseButton::Left || !chapter_.root) return false;
  const int reach = chapter_.root->vertical ? 5 : 300;
  const LineHit hit = LineAt(*chapter_.root, at, geometry_, reach);
  // A miss leaves the caret where it was and returns false, so the click is not taken.
  if (!hit.line) return false;
  chapter_.currentBlock = hit.line;
  chapter_.currentChar = hit.item;
  return true;
}

void ChapterScreen::Show(Chapter chapter) {
  chapter_ = std::move(chapter);
  // Only the scroll is reset here; the new tree is not placed.
  ResetScroll();
}

}  // namespace zerrin
