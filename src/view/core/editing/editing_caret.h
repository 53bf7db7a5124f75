#pragma once
// The arrow keys on the chapter: the caret steps by a character along its line (and on into the
// next or previous line), or by a line across them; in a tree of columns the arrows are turned
// by a quarter (left acts as down, up as left, right as up, down as right).

#include <optional>

#include "document/chapter.h"
#include "document/page_geometry.h"
#include "view/core/layout/page_input.h"

namespace zerrin {

enum class CaretStep { Back, Forward, LineBefore, LineAfter };

// The step an arrow key makes in a tree of rows (`vertical` false) or of columns; none for other keys.
std::optional<CaretStep> StepOfArrow(PageKey key, bool vertical);

// Moves the caret; false when it cannot move (at an end, or no caret).
bool MoveCaret(Chapter& chapter, CaretStep step, const PageGeometry& geometry);


}  // namespace zerrin
