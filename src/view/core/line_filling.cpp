/*
 * Fills the lines of a paragraph as characters arrive, and starts a new line block once the
 * current one passes the line length. IsLineFull and InsertWithLineFilling place the block's
 * subtree on every check. LineFiller instead keeps a running fill width or column height and
 * recounts it only when it moves to a new line. Both test fullness before linking, so the
 * character that overflows opens the next line. Both take that next line from StartNewLine.
 */
#include "view/core/line_filling.h"

#include "document/chunk_ops.h"
#include "view/core/page_layout.h"

namespace zerrin {

bool IsLineFull(chunk& block, const PageGeometry& settings) {
  if (IsVerticalTree(block)) {
    double column = 0;
    for (const charItem* c = block.firstChar; c; c = c->next) column += c->size;
    // A vertical column counts as full 15 short of the line length. A horizontal line is placed
    // first, so that its right edge is current.
    return column > settings.lineLength - 15;
  }
  PlaceSubtree(block, settings);
  if (block.prev) return block.right > settings.lineLength;
  // A paragraph's first line (no previous block) also carries the indent. With textSize 30 and
  // indent 2 it is full once its right edge passes 850 - 60 = 790.
  return settings.textSize * settings.indent + block.right > settings.lineLength;
}

// The new block sits at the old block's x, just below its bottom. It takes over the old block's up
// and down links, which are then cleared on the old block.
Caret StartNewLine(chunk& block, const PageGeometry& /*settings*/) {
  const chunk* paragraph = block.parent;
  NodeSpec shape;
  shape.type = kCharBlock;
  shape.level = block.level;
  shape.size = paragraph ? paragraph->size : block.size;
  shape.x = block.x;
  shape.y = block.bottom;
  shape.next = block.next;
  shape.prev = &block;
  shape.up = block.up;
  shape.down = block.down;
  shape.parent = block.parent;
  chunk* line = CreateNode(shape);
  block.up = nullptr;
  block.down = nullptr;
  if (paragraph) line->code = paragraph->code;
  FillBlock(*line, u"", true);
  return Caret{line, line->firstChar};
}

charItem* InsertWithLineFilling(Caret& caret, const MarkedChar& ch, const PageGeometry& settings) {
  if (IsLineFull(*caret.block, settings)) caret = StartNewLine(*caret.block, settings);
  // A character with a low surrogate is inserted as its two UTF-16 units.
  const char16_t text[2] = {ch.ch, ch.low};
  const std::u16string_view unit(text, ch.low ? 2 : 1);
  charItem* before = caret.item;
  // With no caret character, the new one goes after the block's last character.
  charItem* after = before ? before->prev : LastCharacter(*caret.block);
  charItem* item = CreateCharacter(unit, after, before, *caret.block);
  item->fMark = ch.fMark;
  item->tMark = ch.tMark;
  return item;
}

LineFiller::LineFiller(Caret caret, const PageGeometry& settings)
    : caret_(caret), settings_(settings), vertical_(IsVerticalTree(*caret.block)) {
  Reset();
}

void LineFiller::Reset() {
  // What placement gives the line: its size from the paragraph (code lines the code size).
  const chunk& block = *caret_.block;
  const int size = block.parent ? block.parent->size : block.size;
  cellSize_ = block.code ? settings_.codeSize : size;
  fill_ = 0;
  for (const charItem* c = block.firstChar; c; c = c->next) fill_ += vertical_ ? c->size : CharAdvance(c->ch, cellSize_);
}

// Same test as IsLineFull, but the right edge comes from the running fill instead of placing the
// subtree.
bool LineFiller::Full() const {
  const chunk& block = *caret_.block;
  if (vertical_) return fill_ > settings_.lineLength - 15;
  const int x = block.parent ? block.parent->x : block.x;
  const int right = HorizontalBlockRight(x, fill_, settings_);
  if (block.prev) return right > settings_.lineLength;
  return settings_.textSize * settings_.indent + right > settings_.lineLength;
}

void LineFiller::Append(charItem* item) {
  if (Full()) {
    caret_ = StartNewLine(*caret_.block, settings_);
    Reset();
  }
  chunk& block = *caret_.block;
  charItem* before = caret_.item;
  charItem* after = before ? before->prev : LastCharacter(block);
  item->size = block.size;
  LinkCharacter(item, after, before, block);
  // The fill grows by the measure Reset uses, so it stays equal to a recount.
  fill_ += vertical_ ? item->size : CharAdvance(item->ch, cellSize_);
}

}  // namespace zerrin
