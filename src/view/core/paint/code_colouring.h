#pragma once
// The screen colours of program source lines: per character a text colour, a background and
// whether the face is made extra-bold, from the line's comment, string and word states and the
// caret's brackets and braces.
//
// A line is the characters of one line block, one code unit per character (a surrogate pair is
// one character and counts by its high unit). Lines are coloured independently; only the brace
// highlight looks at the other lines of the paragraph. Pure and single-threaded.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "codecolour/code_words.h"
#include "codecolour/colour_settings.h"
#include "platform/canvas.h"

namespace zerrin {

struct CodeCellLook {
  Colour text = 0;
  std::optional<Colour> background;  // none: the page shows through
  bool extraBold = false;
  bool operator==(const CodeCellLook&) const = default;
};

// The fixed word tables the screen colours with (key, condition, boolean words, variables);
// built once, never changed.
const CodeWordTables& ScreenCodeWords();

// The look of every character of `line`. `caretColumn` is the caret character's index when
// the caret stands in this line: the round bracket pair around it gets CurInXiao behind it.
// The code background CBg is only painted while DrawBg is 1.
std::vector<CodeCellLook> ColourCodeLine(std::u16string_view line, const CodeWordTables& words,
                                         const ColourSettings& colours, std::optional<int> caretColumn = {});

// The braces (line, column) that pair with the brace block holding the caret line: walking
// from the caret line up to the first "{" not closed on the lines in between, and down to the
// first "}" not opened on them. The caret line's own braces are not counted. At most two.
std::vector<std::pair<int, int>> CaretBraces(const std::vector<std::u16string_view>& lines, int caretLine);

}  // namespace zerrin
