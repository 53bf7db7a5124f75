#pragma once
// Edits of the chapter that the page's buttons and commands make in one step: annotation marks,
// the commentary paragraph, selecting a whole tree, a paragraph's face. Each marks the chapter
// modified when it changed something; placing and repainting are the caller's.

#include <string_view>

#include "document/chapter.h"
#include "document/page_geometry.h"

namespace zerrin {

// Annotation style `style` (0 clears): the selected characters get F-mark `style` (and lose
// their T-mark), or, with nothing selected, the paragraph holding the current block gets it as
// its line style. False (nothing changed) without a current block.
bool ApplyAnnotation(Chapter& chapter, int style);

// A commentary paragraph after the one holding the caret (at the end without a caret): two
// code lines, each only a carriage return, in the code size; the caret goes to the first. The
// tree is placed again.
void InsertCommentary(Chapter& chapter, const PageGeometry& geometry);

// Every character of the tree holding `block` selected; false without a block.
bool SelectTree(chunk* block);
// Clears the selection of every character under `root`.
void ClearSelection(chunk& root);
bool HasSelection(const chunk& root);

// The paragraph holding the current block in `face`; false without a current block.
bool SetParagraphFace(Chapter& chapter, std::u16string_view face);

}  // namespace zerrin
