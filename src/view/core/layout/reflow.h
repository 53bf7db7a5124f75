#pragma once
// Re-flow: laying a paragraph's characters out into lines again after the indent, the line
// length or the font size changed, and the re-layout of a chapter that was just loaded.

#include "document/chunk.h"
#include "document/page_geometry.h"
#include "view/core/layout/line_filling.h"

namespace zerrin {

// Gathers the paragraph's characters with their marks (each block without the control
// characters of its final run, which end the line rather than belong to the text), replaces
// all its blocks by one block holding a carriage return and feeds the characters back through
// line filling (the character items themselves move; pointers to dropped ones dangle). Returns the caret at the paragraph's last carriage return. The rest of the
// tree is not placed: the caller places the whole tree afterwards.
Caret ReflowParagraph(chunk& paragraph, const PageGeometry& settings);

// Whether a chapter just loaded must be laid out again: the file was laid out with another
// indent, or the root's width is more than 100 pixels away from the line length.
bool NeedsRelayoutAfterLoad(const chunk& root, const PageGeometry& settings, bool indentDiffers);

// Marks every paragraph whose first block is a code block as a code paragraph, re-flows every
// other paragraph, places the tree (both passes) and returns the caret at the first character
// of the first block.
Caret RelayoutChapter(chunk& root, const PageGeometry& settings);

}  // namespace zerrin
