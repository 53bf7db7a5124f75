#pragma once
// The chapter splitter shared by both import front ends: it cuts a decoded novel into chapter
// files at its headings (or, failing those, at numbered lines, Roman numerals or into fixed
// pieces) and hands each file to a ChapterSink.

#include <cstddef>
#include <string>
#include <string_view>

#include "library/chapter_sink.h"

namespace zerrin {

// A text shorter than this stays whole as a short piece; a chapter longer than it is cut in parts.
inline constexpr std::size_t kShortTextUnits = 20000;
// A part of a long chapter ends at the first line break at least this far from its start.
inline constexpr std::size_t kLongChapterPartUnits = 10000;
// A fixed piece ends at the first line break at least this far from its start.
inline constexpr std::size_t kFixedPieceUnits = 9000;
// Parts and pieces alike: when the line running at that distance goes on for more than the same
// distance again (a text without line breaks, or one enormous line), the cut is made in the line,
// after the first sentence end (。！？… .!? with the closing quotes after it) at least that far
// from the start, else exactly that far. No part or piece is then longer than twice the distance.

enum class SplitMethod { ShortPiece, Headings, NumberedLines, RomanNumerals, FixedPieces };

struct SplitResult {
  SplitMethod method = SplitMethod::ShortPiece;
  int headingStyle = -1;  // the style chosen for a book (see heading_style.h)
  int filesWritten = 0;
  int filesFailed = 0;    // files the sink could not write (skipped, as a failed chapter is)
  bool bookRefused = false;  // the sink could not begin the book: nothing was written
  bool bookNotKept = false;  // the sink could not end the book whole: the library has none
};

// Splits `text` into the chapter files of the book `bookName`. `markerA` and `markerB` are the
// typed heading markers (empty on the library page). Every part of the text ends up in exactly
// one file, apart from the single line breaks at which parts and pieces are cut (a cut inside a
// line leaves nothing out). Terminates on
// every input and runs in time linear in the text length.
SplitResult SplitIntoChapters(std::u16string_view bookName, std::u16string_view text,
                              std::u16string_view markerA, std::u16string_view markerB,
                              ChapterSink& sink);

// Writes `body` as name + ".xml", or, when it is longer than kShortTextUnits, in parts
// name + "_%04d.xml" cut at the first line break kLongChapterPartUnits or more into each part
// (or inside an enormous line, see above).
// Adds to `result`'s counts.
void WriteChapterBody(ChapterSink& sink, std::u16string_view name, std::u16string_view body,
                      SplitResult& result);

// The Roman numeral of n modulo 1000 ("" for a multiple of 1000).
std::u16string ToRoman(int n);

}  // namespace zerrin
