/*
 * Gives each screen a display name, scrolls page trees and places the chapter caret on a click.
 * Scrolling keeps the offset between 0 and the root's height and moves the whole tree so its top
 * lands at `top - position`; the wheel and ScrollTo both work this way.
 */
#include "view/core/page_screens.h"

#include <algorithm>

#include "view/core/click_placement.h"
#include "view/core/page_input.h"
#include "view/core/page_layout.h"

namespace zerrin {

std::string_view ScreenName(ScreenId id) {
  switch (id) {
    case ScreenId::ChapterPage: return "chapter";
    case ScreenId::LibraryPage: return "library";
    case ScreenId::Contents: return "contents";
    case ScreenId::SearchResults: return "search results";
  }
  // Reached only for a value outside the named enumerators.
  return "?";
}

bool ScrollTree(chunk& root, int& position, int delta, int top, const PageGeometry& geometry) {
  // Multiplying before dividing keeps part notches from rounding to nothing; with position 100 and
  // delta equal to kWheelNotch, wanted is 75.
  const int wanted = std::clamp(position - delta * 25 / kWheelNotch, 0, std::max(0, root.height));
  // At either end the clamp gives back the same position, so nothing moves and the call reports
  // false.
  if (wanted == position) return false;
  position = wanted;
  MoveTree(root, root.x, top - position, geometry);
  return true;
}

bool PageScreen::OnWheel(int delta, int top, const PageGeometry& geometry) {
  chunk* tree = root();
  // With no tree, nothing scrolls and the call returns false.
  return tree && ScrollTree(*tree, scroll_, delta, top, geometry);
}

void PageScreen::ScrollTo(int position, int top, const PageGeometry& geometry) {
  chunk* tree = root();
  if (!tree) return;
  scroll_ = std::clamp(position, 0, std::max(0, tree->height));
  MoveTree(*tree, tree->x, top - scroll_, geometry);
}

bool ChapterScreen::OnClick(Point at, MouseButton button, int /*top*/) {
  if (button != MouseButton::Left || !chapter_.root) return false;
  const int reach = chapter_.root->vertical ? 5 : 300;
  const LineHit hit = LineAt(*chapter_.root, at, geometry_, reach);
  // A click that finds no line leaves the caret where it was.
  if (!hit.line) return false;
  chapter_.currentBlock = hit.line;
  chapter_.currentChar = hit.item;
  return true;
}

void ChapterScreen::Show(Chapter chapter) {
  chapter_ = std::move(chapter);
  ResetScroll();
}

}  // namespace zerrin
