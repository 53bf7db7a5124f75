/*
 * Finds the line and character under a point in a tree that placement has already laid out,
 * reading only the coordinates it left on the nodes. LineAt asks SearchLines for the first
 * character block whose padded box holds the point, entering only containers the point lies
 * across, then asks CharacterAt for the character there.
 */
#include "view/core/layout/click_placement.h"

#include "document/chunk_ops.h"
#include "view/core/layout/page_layout.h"

namespace zerrin {
namespace {

// Only one axis is tested: x for vertical trees, whose columns sit side by side, y for horizontal
// ones.
bool Across(const chunk& node, Point at, bool vertical, const PageGeometry& g) {
  if (vertical) return at.x >= node.x - 5 && at.x <= node.right + 5;
  return at.y >= node.y - g.lineSpacing - 5 && at.y <= node.bottom + 5;
}

bool OnLine(const chunk& line, Point at, const PageGeometry& g, int reach) {
  return at.y >= line.y - g.lineSpacing - 5 && at.y <= line.bottom + 5 && at.x >= line.x - 5 &&
         at.x <= line.right + reach;
}

chunk* SearchLines(chunk& container, Point at, bool vertical, const PageGeometry& g, int reach) {
  for (chunk* c = container.first; c; c = NextChild(*c)) {
    if (HoldsCharacters(*c)) {
      if (OnLine(*c, at, g, reach)) return c;
    } else if (c->first && Across(*c, at, vertical, g)) {
      // A crossed container without a hit lets the search go on to its later siblings.
      if (chunk* hit = SearchLines(*c, at, vertical, g, reach)) return hit;
    }
  }
  return nullptr;
}

}  // namespace

LineHit LineAt(chunk& root, Point at, const PageGeometry& geometry, int reach) {
  const bool vertical = root.vertical != 0;
  LineHit hit;
  hit.line = SearchLines(root, at, vertical, geometry, reach);
  if (hit.line) hit.item = CharacterAt(*hit.line, at, geometry);
  return hit;
}

charItem* CharacterAt(chunk& line, Point at, const PageGeometry& geometry) {
  const bool vertical = IsVerticalTree(line);
  charItem* last = nullptr;
  for (charItem* c = line.firstChar; c; c = c->next) {
    last = c;
    const bool inside = vertical ? at.y >= c->top - 5 && at.y <= c->bottom + 5
                                 : at.x >= c->left - 5 && at.x <= c->right - 5;
    if (inside) return c;
  }
  if (at.x > line.right) return last;
  // A typeset row's carriage return takes no room: a click after the line's last character is
  // a click at its end.
  if (!vertical && last && geometry.typography && at.x >= last->left - 5) return last;
  // A paragraph's first line (no prev) starts after the indent: margin 40, text size 16 and indent
  // 2 give 72.
  const int start = line.prev ? geometry.leftMargin : geometry.leftMargin + geometry.textSize * geometry.indent;
  if (at.x < start) return line.firstChar;
  return nullptr;
}

}  // namespace zerrin
