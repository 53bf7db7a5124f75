#include "view/core/layout/typeset_row.h"

#include <algorithm>

#include "document/chunk_ops.h"
#include "view/core/layout/typography.h"

namespace zerrin {
namespace {

constexpr double kEpsilon = 1e-6;

bool IsControl(char16_t ch) { return ch < 32; }

// The last character of a line that is not a control character.
charItem* LastVisible(const chunk& block) {
  charItem* last = nullptr;
  for (charItem* c = block.firstChar; c; c = c->next) {
    if (!IsControl(c->ch)) last = c;
  }
  return last;
}

// A mark that still has its blank half (its advance after adjustment is a whole cell).
bool CanCompress(const charItem& c, double advance, int size) {
  return InkSideOf(c.ch) != InkSide::None && advance >= size - kEpsilon;
}

// Justification does not letter-space Western words: no gap between two Western characters
// unless one is a space.
bool Stretches(const charItem& a, const charItem& b) {
  if (IsControl(a.ch) || IsControl(b.ch)) return false;
  const bool western = IsWesternCharacter(a.ch) && IsWesternCharacter(b.ch);
  return !western || a.ch == u' ' || b.ch == u' ';
}

}  // namespace

bool IsTypesetRow(const chunk& block, const PageGeometry& settings, bool centredLines) {
  return settings.typography && !centredLines && !IsCodeLine(block);
}

double RowMeasure(const chunk& block, int x, const PageGeometry& settings) {
  double measure = settings.lineLength - x - settings.leftMargin - 2;
  if (!block.prev) measure -= settings.textSize * settings.indent;
  return measure;
}

double TypesetAdvance(char16_t ch, int size) {
  if (IsControl(ch)) return 0;
  if (IsWesternCharacter(ch)) return WesternAdvanceEm(ch) * size;
  return size;
}

PairAdjustment AdjustPair(char16_t left, char16_t right, int size) {
  PairAdjustment adjust;
  const InkSide a = InkSideOf(left);
  const InkSide b = InkSideOf(right);
  if (a == InkSide::Left && b != InkSide::None) {
    adjust.left = -size / 2.0;  // ”。 ，“ ）（: the first mark's blank right half goes
  } else if (a == InkSide::Right && b == InkSide::Right) {
    adjust.right = -size / 2.0;  // “《: the second mark's blank left half goes
  } else if ((IsHanCharacter(left) && IsWordCharacter(right)) || (IsWordCharacter(left) && IsHanCharacter(right))) {
    adjust.left = size / 4.0;
  }
  return adjust;
}

double NaturalWidth(const charItem* first, const charItem* end, int size) {
  double width = 0;
  const charItem* previous = nullptr;
  for (const charItem* c = first; c && c != end; c = c->next) {
    if (IsControl(c->ch)) continue;
    width += TypesetAdvance(c->ch, size);
    if (previous) {
      const PairAdjustment adjust = AdjustPair(previous->ch, c->ch, size);
      width += adjust.left + adjust.right;
    }
    previous = c;
  }
  return width;
}

double Compressible(const charItem* first, const charItem* end, int size) {
  double room = 0;
  for (const charItem* c = first; c && c != end; c = c->next) {
    if (IsControl(c->ch) || InkSideOf(c->ch) == InkSide::None) continue;
    double advance = size;
    if (c->prev && !IsControl(c->prev->ch)) advance += AdjustPair(c->prev->ch, c->ch, size).right;
    if (c->next && c->next != end && !IsControl(c->next->ch)) advance += AdjustPair(c->ch, c->next->ch, size).left;
    if (CanCompress(*c, advance, size)) room += size / 2.0;
  }
  return room;
}

double PlaceTypesetRow(chunk& block, double left, double top, int size, double measure, bool lastLine) {
  charItem* first = block.firstChar;
  // One pass gathers the advances (kept in `right` until the cells are laid out), the natural
  // width, the gaps and the room compression has; a second lays the cells out.
  charItem* last = nullptr;  // the last character that is not a control character
  double natural = 0;
  double room = 0;
  int gaps = 0;
  for (charItem* c = first; c; c = c->next) {
    c->size = size;
    c->top = top;
    c->bottom = top + size;
    c->right = TypesetAdvance(c->ch, size);
    if (IsControl(c->ch)) continue;
    if (last) {
      const PairAdjustment adjust = AdjustPair(last->ch, c->ch, size);
      last->right += adjust.left;
      c->right += adjust.right;
      natural += adjust.left;
      if (CanCompress(*last, last->right, size)) room += size / 2.0;
      if (last == c->prev && Stretches(*last, *c)) ++gaps;
    }
    natural += c->right;
    last = c;
  }
  if (last) {
    // A closing mark at the end of a line that goes on needs no blank after it.
    if (!lastLine && InkSideOf(last->ch) == InkSide::Left && CanCompress(*last, last->right, size)) {
      last->right -= size / 2.0;
      natural -= size / 2.0;
    }
    if (CanCompress(*last, last->right, size)) room += size / 2.0;
  }

  double spread = lastLine ? 0 : measure - natural;  // shared by the gaps
  double squeeze = 0;                                 // share of each mark's blank half taken
  if (natural > measure + kEpsilon) {
    const bool closingEnd = last && InkSideOf(last->ch) == InkSide::Left;
    if (closingEnd && natural - last->right <= measure + kEpsilon) {
      // The rest fills the measure, the mark hangs past it.
      if (last->prev && Stretches(*last->prev, *last)) --gaps;
      spread = lastLine ? 0 : measure - (natural - last->right);
      last = nullptr;  // no gap before it stretches
    } else {
      double over = natural - measure;
      squeeze = room > 0 ? std::min(1.0, over / room) : 0;
      over -= std::min(over, room);
      spread = closingEnd ? 0 : -over;
    }
  }
  const double each = gaps > 0 ? spread / gaps : 0;
  const charItem* hanging = last ? nullptr : LastVisible(block);
  double sum = 0;
  for (charItem* c = first; c; c = c->next) {
    double advance = c->right;
    if (squeeze > 0 && CanCompress(*c, advance, size)) advance -= squeeze * size / 2.0;
    if (each != 0 && c->next && c->next != hanging && Stretches(*c, *c->next)) advance += each;
    c->left = left;
    c->right = left + advance;
    left = c->right;
    sum += advance;
  }
  return sum;
}

chunk* PullBackLoneCharacter(chunk& line, const PageGeometry& settings) {
  chunk* before = line.prev;
  if (!settings.typography || line.next || line.up || line.down || !before || !HoldsCharacters(*before) ||
      !IsTypesetRow(line, settings) || !line.parent) {
    return nullptr;
  }
  charItem* lone = line.firstChar;
  if (!lone || IsControl(lone->ch) || !lone->next || !IsControl(lone->next->ch) || lone->next->next) return nullptr;
  charItem* end = LastCharacter(*before);
  if (!end || !IsControl(end->ch)) return nullptr;
  const int size = before->parent ? before->parent->size : before->size;
  // Measured as it would stand at the end of the line before.
  const charItem* tail = LastVisible(*before);
  double width = NaturalWidth(before->firstChar, end, size) + TypesetAdvance(lone->ch, size);
  if (tail) {
    const PairAdjustment adjust = AdjustPair(tail->ch, lone->ch, size);
    width += adjust.left + adjust.right;
  }
  double room = Compressible(before->firstChar, end, size);
  if (tail && InkSideOf(tail->ch) != InkSide::None) {
    // The tail's blank half was counted at a line end; beside the lone character it may be gone.
    double advance = size;
    if (tail->prev && !IsControl(tail->prev->ch)) advance += AdjustPair(tail->prev->ch, tail->ch, size).right;
    const bool hadRoom = CanCompress(*tail, advance, size);
    const bool hasRoom = CanCompress(*tail, advance + AdjustPair(tail->ch, lone->ch, size).left, size);
    if (hadRoom && !hasRoom) room -= size / 2.0;
  }
  if (InkSideOf(lone->ch) != InkSide::None) room += size / 2.0;
  const chunk* root = &line;
  while (root->parent) root = root->parent;
  if (root->vertical) return nullptr;
  const int x = line.parent->x;
  if (width - room > RowMeasure(*before, x, settings) + kEpsilon) return nullptr;
  // Unlink the lone character and put it before the line's carriage return.
  lone->next->prev = nullptr;
  line.firstChar = lone->next;
  lone->next = nullptr;
  lone->owner = nullptr;
  LinkCharacter(lone, end->prev, end, *before);
  DeleteNode(&line);
  return before;
}

}  // namespace zerrin
