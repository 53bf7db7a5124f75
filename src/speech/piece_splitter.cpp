/*
 * Walks a unit's characters from a start point, across block boundaries, and gathers them into a
 * Piece until the length limit is passed and a break candidate comes. The reading worker speaks
 * each Piece and resumes at its `next`.
 */
#include "speech/piece_splitter.h"

namespace zerrin {
namespace {

constexpr char16_t kLineEnd = 13;
constexpr std::size_t kLimit = 30;
constexpr std::size_t kLatinLimit = 60;

bool IsAsciiLetter(char16_t ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); }

// The character after `c`, continuing into the following blocks of the unit.
charItem* Following(const charItem& c) {
  if (c.next) return c.next;
  for (chunk* block = c.owner ? c.owner->next : nullptr; block; block = block->next) {
    if (block->firstChar) return block->firstChar;
  }
  return nullptr;
}

std::size_t LimitFor(const std::vector<charItem*>& chars) {
  // Only a piece of more than five characters is checked for Latin text, and only its first five
  // characters decide.
  if (chars.size() <= 5) return kLimit;
  for (std::size_t i = 0; i < 5; ++i) {
    if (IsAsciiLetter(chars[i]->ch)) return kLatinLimit;
  }
  return kLimit;
}

}  // namespace

bool IsSpokenWordCharacter(char16_t ch) {
  return ch == kLineEnd || (ch >= 0x4E00 && ch <= 0x9FA5) || (ch >= u'0' && ch <= u'9') || IsAsciiLetter(ch);
}

Piece TakePiece(charItem* start) {
  Piece piece;
  for (charItem* c = start; c; c = Following(*c)) {
    if (IsSpokenWordCharacter(c->ch)) {
      piece.reached = c->owner;
      // A line end passes the word test but is not stored, so it moves `reached` without being
      // highlighted or spoken.
      if (c->ch > 0x20) piece.chars.push_back(c);
      continue;
    }
    const bool neverBreaks = c->ch == u' ' || c->ch == 0x3000 || c->ch == u'\'';
    // A candidate is still taken while the piece holds at most the limit: at 30 characters it
    // becomes the 31st, and the first candidate after that ends the piece.
    if (neverBreaks || piece.chars.empty() || piece.chars.size() <= LimitFor(piece.chars)) {
      piece.reached = c->owner;
      piece.chars.push_back(c);
      continue;
    }
    piece.next = c;
    break;
  }
  for (const charItem* c : piece.chars) {
    piece.text.push_back(c->ch);
    if (c->low) piece.text.push_back(c->low);
  }
  return piece;
}

}  // namespace zerrin
