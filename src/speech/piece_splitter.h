#pragma once
// Cutting the text of a chapter into the pieces that are spoken one at a time: about a
// sentence each, so that the highlighted stretch follows the voice closely.
//
// A piece grows until it holds more than its limit (30 characters; 60 for text that starts
// with Latin letters) and then ends just before the next break candidate (any character that
// is not an ideograph, a digit, a Latin letter or a line end), so it never cuts a word or a
// run of ideographs in the middle. Spaces and apostrophes never end a piece. A stretch
// without break candidates runs on to the end of its unit. Line ends are walked over but not
// spoken.

#include <string>
#include <vector>

#include "document/chunk.h"

namespace zerrin {

struct Piece {
  std::vector<charItem*> chars;  // in reading order
  std::u16string text;           // their code units, a surrogate pair whole
  charItem* next = nullptr;      // where the next piece starts; null at the end of the unit
  chunk* reached = nullptr;      // the block of the last character walked over
};

// True for the characters that never end a piece: the line end, the ideographs
// U+4E00..U+9FA5, ASCII digits and letters.
bool IsSpokenWordCharacter(char16_t ch);

// The piece starting at `start` (null gives an empty piece). The walk goes on from the end
// of a block into the next blocks of the same unit (`next` links), passing over blocks that
// hold no characters.
Piece TakePiece(charItem* start);

}  // namespace zerrin
