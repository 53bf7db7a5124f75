#pragma once
// Editing the chapter's text at the caret: typing a character (Enter included), Backspace,
// Delete, removing the selection and pasting text. Each edit keeps lines filled (a line that
// overflows sends its end on to the following lines, a short one takes characters back), places
// the tree again and leaves the caret where the next keystroke goes. Every edit that changes the
// text sets the chapter's modified flag. Plain functions of the chapter; single-threaded.

#include <string_view>

#include "document/chapter.h"
#include "document/page_geometry.h"

namespace zerrin {

// The paragraph of a character block: its parent below the root (a block directly under the
// root is its own paragraph).
chunk* ParagraphOf(chunk& block);

// A place in a paragraph that survives re-flow: the number of characters before it, the
// carriage returns that end wrapped lines not counted.
struct TextPlace {
  chunk* paragraph = nullptr;
  int offset = 0;
};
TextPlace PlaceOfCaret(const Chapter& chapter);
// Puts the caret at `place`: before the character at that offset, else at the paragraph's last
// carriage return.
void PutCaret(Chapter& chapter, const TextPlace& place);

// Types one character (with `low` when `ch` is a high surrogate) at the caret. A carriage
// return is Enter; backspace and line feed insert nothing. False when nothing was typed (no
// caret, or a character that is never inserted). Sets the modified flag when it typed.
bool TypeCharacter(Chapter& chapter, char16_t ch, char16_t low, const PageGeometry& geometry);

// Backspace: the selection when there is one, else the character before the caret, else (at a
// line's start) the caret goes before the previous line's carriage return, deleting lines and
// paragraphs left without text. False when nothing changed.
bool Backspace(Chapter& chapter, const PageGeometry& geometry);

// Delete: the selection, else the character after the caret (a paragraph's final carriage
// return stays). False when nothing was removed.
bool DeleteForward(Chapter& chapter, const PageGeometry& geometry);

// Removes every selected character except carriage returns; the caret stands where the first of
// them stood. False when nothing was selected.
bool DeleteSelection(Chapter& chapter, const PageGeometry& geometry);

// Pastes `text` at the caret. In a code line every carriage return starts a new code line after
// a fresh one that the paste opens, line feeds are skipped and tabs become spaces; elsewhere each
// unit but "¬" is typed (a carriage return splits the paragraph, a line feed is dropped). False
// when there was nothing to paste or no character block to paste into.
bool PasteText(Chapter& chapter, std::u16string_view text, const PageGeometry& geometry);

}  // namespace zerrin
