#pragma once
// The classes of characters the page's typography (PageGeometry::typography) treats apart:
// where a line may not start or end, what belongs to a Latin word, and how a character stands
// in a vertical tree. Pure functions of one code unit; a high surrogate is in no class.

namespace zerrin {

// Closing punctuation (，。、；：？！”’）》」』… and the like, and the half-width , . ; : ? ! ) ] }):
// never the first character of a line.
bool IsClosingMark(char16_t ch);

// Opening punctuation (“‘（《「『 and the like, and the half-width ( [ {): never the last
// character of a full line.
bool IsOpeningMark(char16_t ch);

// A letter or digit of a Latin word (ASCII, Latin-1 letters, Latin Extended-A and -B) or an
// apostrophe inside one: a word that fits on a line is not broken.
bool IsWordCharacter(char16_t ch);

// How a character stands in a column of a vertical tree.
enum class VerticalForm {
  Upright,     // as in a row
  UpperRight,  // the small marks ，。、 sit in the upper right of their cell
  Turned,      // brackets, quotation marks, dashes and ellipses turn a quarter clockwise
};
VerticalForm VerticalFormOf(char16_t ch);

}  // namespace zerrin
