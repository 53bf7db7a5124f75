#pragma once
// Hit-testing the tree on screen: which line and which character lie under a point. Pure
// functions of the placed tree, so a click is placed the same way in the window and in tests.

#include "document/chunk.h"
#include "document/page_geometry.h"
#include "view/core/layout/page_input.h"

namespace zerrin {

struct LineHit {
  chunk* line = nullptr;      // the character block under the point; null when none
  charItem* item = nullptr;   // the character under the point; may be null on a hit line
};

// The paragraphs of `root` are searched in order, the first hit winning. A container is
// searched when the point lies across it (vertical tree: x within x - 5 .. right + 5;
// horizontal: y within y - line spacing - 5 .. bottom + 5); a line is hit when y lies within
// y - line spacing - 5 .. bottom + 5 and x within x - 5 .. right + `reach`. `reach` is 300 for
// a horizontal chapter tree (a click right of a short line still finds it), 5 otherwise.
LineHit LineAt(chunk& root, Point at, const PageGeometry& geometry, int reach);

// The character of `line` under the point: the first whose span contains it (horizontal: x
// within left - 5 .. right - 5; vertical: y within top - 5 .. bottom + 5); else, beyond the
// line's right edge (with the page's typography, right of its last character), its last item
// (the carriage return); else, left of the line's start (the
// left margin, plus text size x indent for a paragraph's first line), its first character;
// else none.
charItem* CharacterAt(chunk& line, Point at, const PageGeometry& geometry);

}  // namespace zerrin
