#pragma once
// Line filling: a paragraph holds one character block per line (horizontal) or per column
// (vertical); typing or re-flowing fills the current block and starts a new one when it is
// full, so a line overflows the line length by at most one character.
//
// With the page's typography on, the character that arrives at a full line's end may change
// where the line breaks (typography.h gives the classes):
// - a closing mark hangs at the end of the full line instead of starting the next one, so a
//   line may overflow by one more character; when a mark already hangs there, the last
//   character before the line's closing marks goes to the new line with them;
// - a full line's trailing opening marks go to the new line with what follows them;
// - a Latin word or Western run ("2007-11-16") that reaches past the end of a full line goes
//   whole to the new line, unless it started the line (it is longer than a line and breaks
//   where it must);
// - rows and columns are measured by their typeset widths (typeset_row.h) and are full when a
//   whole cell more would not fit their measure;
// - a paragraph's last line of one character goes back onto the line before when compressing
//   that line's punctuation makes room (typing and re-flow alike), and comes down again when
//   more is typed after it.
// The rules apply when characters are added at the end of a line; an insertion inside a line
// follows the base rule.
//
// The caller (the editing code) waits for the autosave before each insertion; nothing here
// blocks. Single-threaded.

#include "document/chunk.h"
#include "document/run_text.h"
#include "document/page_geometry.h"

namespace zerrin {

// The caret's place: the current block and the character the next one is inserted before.
struct Caret {
  chunk* block = nullptr;
  charItem* item = nullptr;
  bool operator==(const Caret&) const = default;
};

// Whether `block` is full. Horizontal blocks are placed again first; a paragraph's first line
// also counts the indent. Vertical blocks are full when their column is longer than the line
// length - 15.
bool IsLineFull(chunk& block, const PageGeometry& settings);

// A new block right after `block` in its paragraph, taking over `block`'s up and down links,
// with the paragraph's `code` and `size`, holding one carriage return. Returns the caret at
// that carriage return.
Caret StartNewLine(chunk& block, const PageGeometry& settings);

// Inserts `ch` (with its marks) before the caret's character, starting a new line first when
// the caret's block is full (and typography does not keep `ch` on it). Returns the new character; `caret` moves to the new line when one
// was started and otherwise stays where it was. REQUIRES: caret.block is a character block.
charItem* InsertWithLineFilling(Caret& caret, const MarkedChar& ch, const PageGeometry& settings);

// Line filling of a whole run of characters at once (re-flow): the same lines as inserting each
// character with InsertWithLineFilling, but the fill of the current line is kept as it grows
// instead of placing the line again for every character, and existing character items are
// moved rather than copied. Lines are measured from the paragraph's x, so the paragraph must
// have been placed. Single use, for one paragraph at a time.
class LineFiller {
 public:
  // REQUIRES: caret.block is the paragraph's last block and caret.item its last character.
  LineFiller(Caret caret, const PageGeometry& settings);
  LineFiller(const LineFiller&) = delete;
  LineFiller& operator=(const LineFiller&) = delete;

  // Links `item`, which must belong to no block, before the caret's character; a full line
  // first gets a successor. The item takes the block's size, as a new character would.
  void Append(charItem* item);

  const Caret& caret() const { return caret_; }

 private:
  bool Full() const;
  void Reset();

  Caret caret_;
  const PageGeometry& settings_;
  bool vertical_;
  bool typeset_ = false;  // a typeset row: `fill_` is its natural width
  int cellSize_ = 0;   // advance size of the current line
  double fill_ = 0;    // its advances (rows) or column length (columns), carriage return included
  double before_ = 0;  // a typeset row's fill without its last character
  double limit_ = 0;   // a typeset row is full when `fill_` passes this
};

}  // namespace zerrin
