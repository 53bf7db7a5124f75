#pragma once
// Selecting with the mouse in the chapter (while selection mode is on) and the text of the
// selection for the clipboard. A press places the caret; dragging shows where the selection will
// reach; the release selects from the press line to the release line, character by character or,
// in line mode, whole lines. Plain functions of the placed tree; single-threaded.

#include <string>

#include "document/chapter.h"
#include "document/page_geometry.h"
#include "platform/canvas.h"
#include "view/core/layout/page_input.h"

namespace zerrin {

// The dashed line drawn while dragging.
struct DragLine {
  Point from, to;
  bool operator==(const DragLine&) const = default;
};

// The caret's line widened 300 pixels to the right (and by the indent on a paragraph's first
// line of plain text): inside it the drag follows the line, outside it the drag spans lines.
IntRect DragReach(const chunk& block, const PageGeometry& geometry);

// The feedback for the pointer at `at`: along the caret's line from the caret character to the
// character under the pointer, or down from the line's corner to the pointer's height. None
// without a caret.
std::optional<DragLine> DragFeedback(const Chapter& chapter, Point at, const PageGeometry& geometry);

// Whether a move to `at` turns line mode off: the pointer is more than 10 pixels right of the
// left margin while the caret character is more than 10 pixels from the end of the drag reach.
bool EndsLineMode(const Chapter& chapter, Point at, const PageGeometry& geometry);

// The release of a drag at `at`: selects from the press line (the current block) to the line
// under the release point, by characters or, in `lineMode`, by lines. The caret may move along
// the press line. False when no line lies under the point.
bool SelectByRelease(Chapter& chapter, Point at, bool lineMode, const PageGeometry& geometry);

// The selection as copied: characters in order, each line of code ended by "\r\n", paragraphs of
// text joined without breaks at their wrap points and separated by "\r\n".
std::u16string CopiedText(const chunk& root);
// The selection as cut: every selected character except carriage returns, with no breaks.
std::u16string CutText(const chunk& root);

}  // namespace zerrin
