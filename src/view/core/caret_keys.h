#pragma once
// The arrow keys and Delete on the chapter: the caret steps by a character along its line (and
// on into the next or previous line), or by a line across them; in a tree of columns the arrows
// are turned by a quarter (left acts as down, up as left, right as up, down as right). Delete
// removes the character after the caret, or every selected character; the paragraph is
// re-flowed and the tree placed again.

#include <optional>

#include "document/chapter.h"
#include "document/page_geometry.h"
#include "view/core/page_input.h"

namespace zerrin {

enum class CaretStep { Back, Forward, LineBefore, LineAfter };

// The step an arrow key makes in a tree of rows (`vertical` false) or of columns; none for other keys.
std::optional<CaretStep> StepOfArrow(PageKey key, bool vertical);

// Moves the caret; false when it cannot move (at an end, or no caret).
bool MoveCaret(Chapter& chapter, CaretStep step, const PageGeometry& geometry);

// Delete: the selection, else the character after the caret (a paragraph's final carriage
// return stays). False when nothing was removed.
bool DeleteForward(Chapter& chapter, const PageGeometry& geometry);

}  // namespace zerrin
