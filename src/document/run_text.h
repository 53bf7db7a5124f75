#pragma once
// The inline run markup of a chapter block's text: "[T%d]…[/T]" gives the characters between a
// `tMark`, "[F%d]…[/F]" an `fMark`; runs do not nest, and the first "[/" inside a run closes it
// (the four code units of the closing tag are skipped).
//
// The writer only ever produces text that a reader knowing just that grammar reads back with
// the same characters, and that this reader reads back with the same marks as well:
//  - a literal '[' followed by 'T' or 'F' outside runs is written as the mark-0 run "[T0][[/T]";
//  - a literal "[/" inside a run ends the run after its '[' and reopens the run before its '/';
//  - characters carrying both marks are written as "[F%dT%d]…[/F]" (a reader that knows only
//    the grammar keeps the characters and takes a different F number);
//  - mark numbers are written as unsigned 16-bit values, so every stored mark reads back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerrin {

// One character of a block: a code unit (with its low surrogate) and its two marks.
struct MarkedChar {
  char16_t ch = 0;
  char16_t low = 0;
  std::int16_t fMark = 0;
  std::int16_t tMark = 0;
  bool operator==(const MarkedChar&) const = default;
};

// Reads block text. A high surrogate takes the following code unit with it when that is a low
// surrogate. When no carriage-return character was read (the text is empty or holds none
// outside tags), a carriage return (marks 0) is appended.
std::vector<MarkedChar> ParseRunText(std::u16string_view text);

// Writes a block's characters as block text. A final carriage return with no marks is left out
// when no other carriage return precedes it (the reader appends it again); NUL characters are
// dropped, since a stored chapter ends at the first NUL.
std::u16string WriteRunText(const std::vector<MarkedChar>& chars);

// Unmarked text as block text (what the importer writes for a line): NULs dropped, a '[' that
// would open a run escaped. Reads back as exactly `text` (without NULs), carriage returns and
// all, with no marks.
std::u16string EscapeUnmarkedText(std::u16string_view text);

}  // namespace zerrin
