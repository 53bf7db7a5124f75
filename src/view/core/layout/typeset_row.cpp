#include "view/core/layout/typeset_row.h"

#include <algorithm>

#include "document/chunk_ops.h"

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
bool CanCompress(std::uint8_t cls, double advance, int size) {
  return (cls & char_class::kInk) && advance >= size - kEpsilon;
}

// Justification does not letter-space Western words: no gap between two Western characters
// unless one is a space.
bool Stretches(char16_t a, char16_t b) {
  if (IsControl(a) || IsControl(b)) return false;
  const bool western = IsWesternCharacter(a) && IsWesternCharacter(b);
  return !western || a == u' ' || b == u' ';
}

bool InVerticalTree(const chunk& node) {
  const chunk* root = &node;
  while (root->parent) root = root->parent;
  return root->vertical != 0;
}

}  // namespace

bool IsTypesetLine(const chunk& block, const PageGeometry& settings, bool centredLines) {
  return settings.typography && !centredLines && !IsCodeLine(block);
}

double RowMeasure(const chunk& block, int x, const PageGeometry& settings) {
  double measure = settings.lineLength - x - settings.leftMargin - 2;
  if (!block.prev) measure -= settings.textSize * settings.indent;
  return measure;
}

double NaturalWidth(const charItem* first, const charItem* end, const LineFace& face) {
  double width = 0;
  std::uint8_t previous = 0;
  bool any = false;
  for (const charItem* c = first; c && c != end; c = c->next) {
    if (IsControl(c->ch)) continue;
    const std::uint8_t cls = face.ClassOf(c->ch);
    width += face.Advance(c->ch);
    if (any) {
      const PairAdjustment adjust = AdjustPair(previous, cls, face.size);
      width += adjust.left + adjust.right;
    }
    previous = cls;
    any = true;
  }
  return width;
}

double Compressible(const charItem* first, const charItem* end, const LineFace& face) {
  const int size = face.size;
  double room = 0;
  for (const charItem* c = first; c && c != end; c = c->next) {
    const std::uint8_t cls = face.ClassOf(c->ch);
    if (IsControl(c->ch) || !(cls & char_class::kInk)) continue;
    double advance = size;
    if (c->prev && !IsControl(c->prev->ch)) advance += AdjustPair(face.ClassOf(c->prev->ch), cls, size).right;
    if (c->next && c->next != end && !IsControl(c->next->ch)) {
      advance += AdjustPair(cls, face.ClassOf(c->next->ch), size).left;
    }
    if (CanCompress(cls, advance, size)) room += size / 2.0;
  }
  return room;
}

double PlaceTypesetRow(chunk& block, double left, double top, const LineFace& face, double measure, bool lastLine) {
  const int size = face.size;
  charItem* first = block.firstChar;
  // One pass gathers the advances (kept in `right` until the cells are laid out), the natural
  // width, the gaps and the room compression has; a second lays the cells out.
  charItem* last = nullptr;  // the last character that is not a control character
  std::uint8_t lastClass = 0;
  double natural = 0;
  double room = 0;
  int gaps = 0;
  for (charItem* c = first; c; c = c->next) {
    c->size = size;
    c->top = top;
    c->bottom = top + size;
    c->right = face.Advance(c->ch);
    if (IsControl(c->ch)) continue;
    const std::uint8_t cls = face.ClassOf(c->ch);
    if (last) {
      const PairAdjustment adjust = AdjustPair(lastClass, cls, size);
      last->right += adjust.left;
      c->right += adjust.right;
      natural += adjust.left;
      if (CanCompress(lastClass, last->right, size)) room += size / 2.0;
      if (last == c->prev && Stretches(last->ch, c->ch)) ++gaps;
    }
    natural += c->right;
    last = c;
    lastClass = cls;
  }
  const bool closingEnd = last && (lastClass & char_class::kInkLeft);
  if (last) {
    // A closing mark at the end of a line that goes on needs no blank after it.
    if (!lastLine && closingEnd && CanCompress(lastClass, last->right, size)) {
      last->right -= size / 2.0;
      natural -= size / 2.0;
    }
    if (CanCompress(lastClass, last->right, size)) room += size / 2.0;
  }

  double spread = lastLine ? 0 : measure - natural;  // shared by the gaps
  double squeeze = 0;                                 // share of each mark's blank half taken
  const charItem* hanging = nullptr;                  // a closing mark past the measure
  if (natural > measure + kEpsilon) {
    if (closingEnd && natural - last->right <= measure + kEpsilon) {
      // The rest fills the measure, the mark hangs past it; no gap before it stretches.
      if (last->prev && Stretches(last->prev->ch, last->ch)) --gaps;
      spread = lastLine ? 0 : measure - (natural - last->right);
      hanging = last;
    } else {
      double over = natural - measure;
      squeeze = room > 0 ? std::min(1.0, over / room) : 0;
      over -= std::min(over, room);
      spread = closingEnd ? 0 : -over;
    }
  }
  const double each = gaps > 0 ? spread / gaps : 0;
  const double squeezed = squeeze * size / 2.0;
  double sum = 0;
  for (charItem* c = first; c; c = c->next) {
    double advance = c->right;
    if (squeezed > 0 && CanCompress(face.ClassOf(c->ch), advance, size)) advance -= squeezed;
    if (each != 0 && c->next && c->next != hanging && Stretches(c->ch, c->next->ch)) advance += each;
    c->left = left;
    c->right = left + advance;
    left = c->right;
    sum += advance;
  }
  return sum;
}

double PlaceTypesetColumn(chunk& block, double top, const LineFace& face, double measure, bool lastLine) {
  // Set as a row along the column, then turned: a row's left and right are the column's top
  // and bottom.
  const double length = PlaceTypesetRow(block, top, 0, face, measure, lastLine);
  for (charItem* c = block.firstChar; c; c = c->next) {
    c->top = c->left;
    c->bottom = c->right;
    c->right = block.right;
    c->left = c->right - face.size;
  }
  return length;
}

chunk* PullBackLoneCharacter(chunk& line, const PageGeometry& settings) {
  chunk* before = line.prev;
  if (!settings.typography || line.next || line.up || line.down || !before || !HoldsCharacters(*before) ||
      !IsTypesetLine(line, settings) || !line.parent) {
    return nullptr;
  }
  // One character, and a closing mark after it, which may hang past the line's end.
  charItem* lone = line.firstChar;
  if (!lone || IsControl(lone->ch) || IsClosingMark(lone->ch) || !lone->next) return nullptr;
  charItem* mark = IsClosingMark(lone->next->ch) ? lone->next : nullptr;
  charItem* lineEnd = mark ? mark->next : lone->next;
  if (!lineEnd || !IsControl(lineEnd->ch) || lineEnd->next) return nullptr;
  charItem* end = LastCharacter(*before);
  if (!end || !IsControl(end->ch)) return nullptr;
  const bool column = InVerticalTree(line);
  const int size = before->parent ? before->parent->size : before->size;
  const LineFace face(size, settings, column);
  // Measured as it would stand at the end of the line before.
  const charItem* tail = LastVisible(*before);
  const std::uint8_t loneClass = face.ClassOf(lone->ch);
  double width = NaturalWidth(before->firstChar, end, face) + face.Advance(lone->ch);
  double room = Compressible(before->firstChar, end, face);
  if (tail) {
    const std::uint8_t tailClass = face.ClassOf(tail->ch);
    const PairAdjustment adjust = AdjustPair(tailClass, loneClass, size);
    width += adjust.left + adjust.right;
    if (tailClass & char_class::kInk) {
      // The tail's blank half was counted at a line end; beside the lone character it may be gone.
      double advance = size;
      if (tail->prev && !IsControl(tail->prev->ch)) {
        advance += AdjustPair(face.ClassOf(tail->prev->ch), tailClass, size).right;
      }
      if (CanCompress(tailClass, advance, size) && !CanCompress(tailClass, advance + adjust.left, size)) {
        room -= size / 2.0;
      }
    }
  }
  if (loneClass & char_class::kInk) room += size / 2.0;
  const double measure = column ? ColumnMeasure(settings) : RowMeasure(*before, line.parent->x, settings);
  if (width - room > measure + kEpsilon) return nullptr;
  // Unlink the lone character (and its mark) and put it before the line's carriage return.
  lineEnd->prev = nullptr;
  line.firstChar = lineEnd;
  for (charItem* c : {lone, mark}) {
    if (!c) continue;
    c->prev = c->next = nullptr;
    c->owner = nullptr;
    LinkCharacter(c, end->prev, end, *before);
  }
  DeleteNode(&line);
  return before;
}

}  // namespace zerrin
