#pragma once
// A typeset line: how the page sets the characters of one row, or of one column of a vertical
// tree, when its typography is on (PageGeometry::typography). Full-width punctuation keeps its
// ink at one side of its cell (typography.h: the left of a row's cell is the top of a
// column's) and gives up the blank half where two marks meet (”。 is one and a half cells),
// Western characters advance by their own widths (in columns they lie on their side) and keep
// a quarter em from Han text, and every line but a paragraph's last ends flush at the line's
// measure: the room left over is spread over the gaps between characters (never inside a
// Western word), a line too long for its measure compresses its punctuation, and a closing
// mark that still does not fit hangs past the end. Line filling (line_filling.h) fills lines
// by the same widths. In columns ：；！？ stand centred in their cells and are not compressed.
//
// Program source lines and the centred lines of drawn lists keep the base rules. Nothing here
// allocates; single-threaded like the trees it places.

#include <cstdint>

#include "document/chunk.h"
#include "document/page_geometry.h"
#include "view/core/layout/typography.h"

namespace zerrin {

// Whether `block` is set as a typeset line on a page with `settings`.
bool IsTypesetLine(const chunk& block, const PageGeometry& settings, bool centredLines = false);

// The width from a row's first character to the end of its line: the room the base rule's
// line-length test leaves a line of `block`'s place, less the indent on a paragraph's first
// line. `x` is the x of the block's paragraph.
double RowMeasure(const chunk& block, int x, const PageGeometry& settings);
// The length of a column: as many whole cells as the base rule lets a column hold.
inline double ColumnMeasure(const PageGeometry& settings) { return settings.lineLength - 15; }

// What a typeset line sets its characters by: the cell size, the face's Latin advances and
// whether the line is a column.
struct LineFace {
  LineFace(int cellSize, const PageGeometry& settings, bool inColumn = false)
      : size(cellSize), latin(settings.latin ? *settings.latin : DefaultLatinAdvances()), column(inColumn) {}
  // The advance of one character alone: a cell for full-width characters, its own width for a
  // Western one, nothing for a control character.
  double Advance(char16_t ch) const {
    if (ch < 32) return 0;
    if (IsWesternCharacter(ch)) return latin.em[ch - LatinAdvances::kFirst] * size;
    return size;
  }
  // The character's classes on this line: the marks centred in a column have no blank half.
  std::uint8_t ClassOf(char16_t ch) const {
    const std::uint8_t c = zerrin::ClassOf(ch);
    return column && (c & char_class::kCentredInColumn) ? c & ~char_class::kInk : c;
  }
  int size;
  const LatinAdvances& latin;
  bool column;
};

// What the meeting of `left` and `right` changes in their advances: half a cell less for the
// blank halves of two adjacent punctuation marks, a quarter em more between Han text and a
// Western letter or digit. By their classes (LineFace::ClassOf).
struct PairAdjustment {
  double left = 0;
  double right = 0;
};
inline PairAdjustment AdjustPair(std::uint8_t left, std::uint8_t right, int size) {
  using namespace char_class;
  PairAdjustment adjust;
  if ((left & kInkLeft) && (right & kInk)) {
    adjust.left = -size / 2.0;  // ”。 ，“ ）（: the first mark's blank right half goes
  } else if ((left & kInkRight) && (right & kInkRight)) {
    adjust.right = -size / 2.0;  // “《: the second mark's blank left half goes
  } else if (((left & kHan) && (right & kWord)) || ((left & kWord) && (right & kHan))) {
    adjust.left = size / 4.0;
  }
  return adjust;
}

// The natural width (length) of the characters from `first` up to (not including) `end`:
// their advances with the pair adjustments, control characters counting nothing.
double NaturalWidth(const charItem* first, const charItem* end, const LineFace& face);

// How far the punctuation of the characters from `first` up to `end` can be compressed: half a
// cell for every mark that keeps its whole cell after the pair adjustments.
double Compressible(const charItem* first, const charItem* end, const LineFace& face);

// Places the cells of a typeset row starting at `left`, `top`, filling `measure` unless
// `lastLine`. Returns the sum of the advances.
double PlaceTypesetRow(chunk& block, double left, double top, const LineFace& face, double measure, bool lastLine);

// Places the cells of a typeset column from `top` down, right-aligned at the block's right,
// filling `measure` unless `lastLine`. Returns the column's length.
double PlaceTypesetColumn(chunk& block, double top, const LineFace& face, double measure, bool lastLine);

// When the paragraph's last line `line` holds a single character (and perhaps a closing mark
// after it, which may hang) and the line before can take it by compressing its punctuation,
// moves them to the end of the line before and deletes `line`. Returns the line now holding the paragraph's last character, or null when
// nothing moved. REQUIRES: the paragraph was placed (rows are measured from its x).
chunk* PullBackLoneCharacter(chunk& line, const PageGeometry& settings);

}  // namespace zerrin
