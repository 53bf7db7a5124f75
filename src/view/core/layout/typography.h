#pragma once
// The classes of characters the page's typography (PageGeometry::typography) treats apart:
// where a line may not start or end, what belongs to a Latin word, and how a character stands
// in a vertical tree. Pure functions of one code unit; a high surrogate is in no class but Han
// text. The classes a row asks for on every character are bits of one table look-up.

#include <array>
#include <cstdint>

#include "platform/glyph_metrics.h"

namespace zerrin {

// The classes of every code unit, one bit each (built at compile time).
namespace char_class {
inline constexpr std::uint8_t kClosing = 1;     // IsClosingMark
inline constexpr std::uint8_t kOpening = 2;     // IsOpeningMark
inline constexpr std::uint8_t kInkLeft = 4;     // InkSideOf: Left
inline constexpr std::uint8_t kInkRight = 8;    // InkSideOf: Right
inline constexpr std::uint8_t kWord = 16;       // IsWordCharacter
inline constexpr std::uint8_t kWesternRun = 32; // IsWesternRunCharacter
inline constexpr std::uint8_t kHan = 64;        // IsHanCharacter
inline constexpr std::uint8_t kCentredInColumn = 128;  // VerticalForm::Centred
inline constexpr std::uint8_t kInk = kInkLeft | kInkRight;
}  // namespace char_class
extern const std::array<std::uint8_t, 0x10000> kCharClasses;
inline std::uint8_t ClassOf(char16_t ch) { return kCharClasses[ch]; }

// Closing punctuation (，。、；：？！”’）》」』… and the like, and the half-width , . ; : ? ! ) ] }):
// never the first character of a line.
inline bool IsClosingMark(char16_t ch) { return ClassOf(ch) & char_class::kClosing; }

// Opening punctuation (“‘（《「『 and the like, and the half-width ( [ {): never the last
// character of a full line.
inline bool IsOpeningMark(char16_t ch) { return ClassOf(ch) & char_class::kOpening; }

// A letter or digit of a Latin word (ASCII, Latin-1 letters, Latin Extended-A and -B) or an
// apostrophe inside one: a word that fits on a line is not broken.
inline bool IsWordCharacter(char16_t ch) { return ClassOf(ch) & char_class::kWord; }

// A character of a Western run that moves whole at a line's end: a letter or digit, or an
// ASCII mark other than the space and the opening brackets ("2007-11-16", "7:55:51").
inline bool IsWesternRunCharacter(char16_t ch) { return ClassOf(ch) & char_class::kWesternRun; }

// How a character stands in a column of a vertical tree.
enum class VerticalForm {
  Upright,     // as in a row
  UpperRight,  // the small marks ，。、 sit in the upper right of their cell
  Turned,      // brackets, dashes and ellipses turn a quarter clockwise
  Centred,     // ：；！？ stand upright in the middle of their cell
  Corner,      // quotation marks become the corner brackets of columns (VerticalGlyphOf)
};
VerticalForm VerticalFormOf(char16_t ch);

// The glyph a typeset column draws for `ch`: the vertical presentation form of the small
// marks ，。、 (drawn in the upper right of the cell by the face itself) and the corner brackets
// ﹁﹂﹃﹄ for quotation marks; `ch` itself for every other character.
char16_t VerticalGlyphOf(char16_t ch);

// Where the ink of a full-width punctuation mark sits in its cell on a typeset row: the
// closing marks and the pause and stop marks (，。、；：？！”’）》…) at the left, their blank half at
// the right; the opening marks (“‘（《…) at the right, their blank half at the left. The
// blank half is what compression takes away. Ellipses, dashes and every other character: None.
enum class InkSide { None, Left, Right };
inline InkSide InkSideOf(char16_t ch) {
  const std::uint8_t c = ClassOf(ch);
  if (c & char_class::kInkLeft) return InkSide::Left;
  return (c & char_class::kInkRight) ? InkSide::Right : InkSide::None;
}

// A character of Han text that a Western word keeps a quarter em away from: ideographs, kana
// and hangul (not punctuation).
inline bool IsHanCharacter(char16_t ch) { return ClassOf(ch) & char_class::kHan; }

// A character below U+0250 (ASCII, Latin-1, Latin Extended-A and -B): set proportionally on a
// typeset row, not in a cell of its own.
inline bool IsWesternCharacter(char16_t ch) { return ch >= 0x20 && ch < 0x250; }

// The Latin advances of the page's default Kai face (ASCII; other Latin letters as the average
// lower-case letter): what typeset rows use when the page has measured no face.
const LatinAdvances& DefaultLatinAdvances();

}  // namespace zerrin
