#include "view/core/layout/line_filling.h"

#include "document/chunk_ops.h"
#include "view/core/layout/page_layout.h"
#include "view/core/layout/typography.h"
#include "view/core/layout/typeset_row.h"

namespace zerrin {
namespace {

// The cell size placement gives a line's characters: its paragraph's size, the code size for
// code lines.
int CellSizeOf(const chunk& block, const PageGeometry& settings) {
  const int size = block.parent ? block.parent->size : block.size;
  return block.code ? settings.codeSize : size;
}

double AdvanceOf(const charItem& c, bool vertical, int cellSize) {
  return vertical ? c.size : CharAdvance(c.ch, cellSize);
}

// The x lines of `block`'s paragraph are measured from.
int LineX(const chunk& block) { return block.parent ? block.parent->x : block.x; }

// The measure of a typeset line of `block`'s place.
double MeasureOf(const chunk& block, bool vertical, const PageGeometry& settings) {
  return vertical ? ColumnMeasure(settings) : RowMeasure(block, LineX(block), settings);
}

// The advances (rows) or the column length (columns) of the block's characters; the natural
// width of a typeset line (typeset_row.h).
double FillOf(const chunk& block, bool vertical, int cellSize, const PageGeometry& settings) {
  if (IsTypesetLine(block, settings)) return NaturalWidth(block.firstChar, nullptr, LineFace(cellSize, settings, vertical));
  double fill = 0;
  for (const charItem* c = block.firstChar; c; c = c->next) fill += AdvanceOf(*c, vertical, cellSize);
  return fill;
}

// The fill of `block`, whose characters fill `fill` and end with the carriage return `end`,
// without its last character.
double FillBefore(chunk& block, const charItem& end, double fill, const PageGeometry& settings) {
  const charItem* last = end.prev;
  const bool vertical = IsVerticalTree(block);
  const int cellSize = CellSizeOf(block, settings);
  if (IsTypesetLine(block, settings)) return NaturalWidth(block.firstChar, last, LineFace(cellSize, settings, vertical));
  return fill - (last ? AdvanceOf(*last, vertical, cellSize) : 0);
}

// Whether a line of `block`'s place whose characters fill `fill` is full: the same measure as
// IsLineFull, without placing the block. A typeset line is full when a whole cell more would
// not fit its measure.
bool FullAt(const chunk& block, double fill, bool vertical, const PageGeometry& settings) {
  if (IsTypesetLine(block, settings)) return fill + CellSizeOf(block, settings) > MeasureOf(block, vertical, settings) + 1e-6;
  if (vertical) return fill > settings.lineLength - 15;
  const int x = LineX(block);
  const int right = HorizontalBlockRight(x, fill, settings);
  if (block.prev) return right > settings.lineLength;
  return settings.textSize * settings.indent + right > settings.lineLength;
}

// The caret is before the carriage return that ends its line: characters are being added at
// the line's end.
bool AtLineEnd(const Caret& caret) { return caret.item && !caret.item->next && caret.item->ch < 32; }

// The first character of the tail of a full line that must go to the new line with
// `incoming`, or null. `end` is the character that ends the line. The tail never takes the
// whole line: a line of one word or of marks alone breaks where it must.
charItem* CarriedTail(const chunk& block, const charItem& end, char16_t incoming) {
  charItem* start = end.prev;  // walks back to the tail's first character
  if (!start) return nullptr;
  auto backOver = [&start](bool (*inClass)(char16_t)) {
    while (start && inClass(start->ch)) start = start->prev;
  };
  if (IsClosingMark(incoming)) {
    // The line's closing marks and what they close go down together.
    backOver(IsClosingMark);
    if (start && IsWordCharacter(start->ch)) {
      backOver(IsWesternRunCharacter);
    } else if (start) {
      start = start->prev;
    }
  } else if (IsWesternRunCharacter(incoming)) {
    backOver(IsWesternRunCharacter);
  }
  backOver(IsOpeningMark);
  // `start` is now the last character that stays.
  charItem* tail = start ? start->next : block.firstChar;
  if (tail == &end || tail == block.firstChar) return nullptr;
  return tail;
}

// Moves the characters from `first` up to the end of its line (its ending character stays)
// before the caret's character, into the caret's block.
void MoveTail(charItem* first, const Caret& to) {
  charItem* end = first->owner ? LastCharacter(*first->owner) : nullptr;
  if (!end || !first->prev) return;
  first->prev->next = end;
  end->prev = first->prev;
  for (charItem* c = first; c != end;) {
    charItem* next = c->next;
    LinkCharacter(c, to.item->prev, to.item, *to.block);
    c = next;
  }
}

// `incoming` arrives at the end of the full line `caret.block`, whose characters but the last
// fill `before`. Starts the next line (moving the tail typography sends down) and returns true,
// or keeps `incoming` on this line as a hanging mark and returns false. `typing`: a character
// is being typed (not re-flowed).
bool BreakFullLine(Caret& caret, char16_t incoming, double before, const PageGeometry& settings, bool typing) {
  chunk& block = *caret.block;
  if (!settings.typography || !AtLineEnd(caret)) {
    caret = StartNewLine(block, settings);
    return true;
  }
  const bool vertical = IsVerticalTree(block);
  charItem* last = caret.item->prev;
  const bool typeset = IsTypesetLine(block, settings);
  // A character already hangs when the line was full before it came.
  const bool hanging = last && FullAt(block, before, vertical, settings);
  // Only a lone last character pulled back (PullBackLoneCharacter) stands on a full line
  // without being a closing mark, perhaps with a closing mark after it. Re-flow fills lines
  // before any is pulled back; typing may find one.
  charItem* pulled = nullptr;
  if (typeset && hanging) {
    if (!IsClosingMark(last->ch)) {
      pulled = last;
    } else if (typing && last->prev && !IsClosingMark(last->prev->ch) && last->prev->ch >= 32 &&
               FullAt(block, NaturalWidth(block.firstChar, last->prev, LineFace(CellSizeOf(block, settings), settings, vertical)),
                      vertical, settings)) {
      pulled = last->prev;
    }
  }
  if (pulled) {
    // It goes down again as if it arrived now, so typing on breaks the line where re-flow would.
    charItem* mark = pulled == last ? nullptr : last;
    if (pulled->prev) {
      pulled->prev->next = caret.item;
    } else {
      block.firstChar = caret.item;
    }
    caret.item->prev = pulled->prev;
    for (charItem* c : {pulled, mark}) {
      if (!c) continue;
      c->prev = c->next = nullptr;
      c->owner = nullptr;
    }
    BreakFullLine(caret, pulled->ch, FillBefore(block, *caret.item, before, settings), settings, typing);
    LinkCharacter(pulled, caret.item->prev, caret.item, *caret.block);
    if (mark) LinkCharacter(mark, caret.item->prev, caret.item, *caret.block);
    return true;
  }
  if (IsClosingMark(incoming) && !hanging) return false;
  charItem* tail = CarriedTail(block, *caret.item, incoming);
  caret = StartNewLine(block, settings);
  if (tail) MoveTail(tail, caret);
  return true;
}

}  // namespace

bool IsLineFull(chunk& block, const PageGeometry& settings) {
  const bool vertical = IsVerticalTree(block);
  if (IsTypesetLine(block, settings)) {
    return FullAt(block, FillOf(block, vertical, CellSizeOf(block, settings), settings), vertical, settings);
  }
  if (vertical) {
    double column = 0;
    for (const charItem* c = block.firstChar; c; c = c->next) column += c->size;
    return column > settings.lineLength - 15;
  }
  PlaceSubtree(block, settings);
  if (block.prev) return block.right > settings.lineLength;
  return settings.textSize * settings.indent + block.right > settings.lineLength;
}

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
  bool broke = false;
  if (IsLineFull(*caret.block, settings)) {
    chunk& block = *caret.block;
    // Only a break at the line's end looks at what its characters fill.
    const double fill = FillOf(block, IsVerticalTree(block), CellSizeOf(block, settings), settings);
    const double before = AtLineEnd(caret) ? FillBefore(block, *caret.item, fill, settings) : 0;
    broke = BreakFullLine(caret, ch.ch, before, settings, true);
  }
  const char16_t text[2] = {ch.ch, ch.low};
  const std::u16string_view unit(text, ch.low ? 2 : 1);
  charItem* before = caret.item;
  charItem* after = before ? before->prev : LastCharacter(*caret.block);
  charItem* item = CreateCharacter(unit, after, before, *caret.block);
  item->fMark = ch.fMark;
  item->tMark = ch.tMark;
  // As re-flow does at a paragraph's end: a lone last character goes back up when it can.
  if (broke && AtLineEnd(caret)) {
    if (chunk* line = PullBackLoneCharacter(*caret.block, settings)) caret = Caret{line, LastCharacter(*line)};
  }
  return item;
}

LineFiller::LineFiller(Caret caret, const PageGeometry& settings)
    : caret_(caret), settings_(settings), vertical_(IsVerticalTree(*caret.block)) {
  Reset();
}

void LineFiller::Reset() {
  chunk& block = *caret_.block;
  cellSize_ = CellSizeOf(block, settings_);
  typeset_ = IsTypesetLine(block, settings_);
  fill_ = FillOf(block, vertical_, cellSize_, settings_);
  if (!typeset_) return;
  before_ = FillBefore(block, *caret_.item, fill_, settings_);
  // Full when a whole cell more would not fit the line's measure.
  limit_ = MeasureOf(block, vertical_, settings_) + 1e-6 - cellSize_;
}

bool LineFiller::Full() const { return typeset_ ? fill_ > limit_ : FullAt(*caret_.block, fill_, vertical_, settings_); }

void LineFiller::Append(charItem* item) {
  // A new line may begin with characters carried down from the full one: measure it afresh.
  if (Full()) {
    const double before = typeset_ ? before_ : FillBefore(*caret_.block, *caret_.item, fill_, settings_);
    if (BreakFullLine(caret_, item->ch, before, settings_, false)) Reset();
  }
  chunk& block = *caret_.block;
  charItem* before = caret_.item;
  charItem* after = before ? before->prev : LastCharacter(block);
  item->size = block.size;
  LinkCharacter(item, after, before, block);
  if (typeset_) {
    before_ = fill_;
    const LineFace face(cellSize_, settings_, vertical_);
    fill_ += face.Advance(item->ch);
    if (after && after->ch >= 32 && item->ch >= 32) {
      const PairAdjustment adjust = AdjustPair(face.ClassOf(after->ch), face.ClassOf(item->ch), cellSize_);
      fill_ += adjust.left + adjust.right;
    }
    return;
  }
  fill_ += vertical_ ? item->size : CharAdvance(item->ch, cellSize_);
}

}  // namespace zerrin
