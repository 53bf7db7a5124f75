#pragma once
// The two edits of program source in a chapter: pasting code from the clipboard as code and
// text paragraphs, and re-indenting the code paragraph that holds the caret by its braces and
// control words. Each marks the chapter modified when it changed something and places the tree
// again; repainting is the caller's. Single-threaded.

#include <string>
#include <string_view>
#include <vector>

#include "document/chapter.h"
#include "document/page_geometry.h"

namespace zerrin {

// Pasted text tidied the way code copied from web pages needs: every "[cpp] view plaincopy"
// becomes a blank line (line feed, U+3000, line feed), "¬" marks go, tabs become four spaces,
// and leading carriage returns, line feeds and ideographic spaces go.
std::u16string CleanPastedCode(std::u16string_view text);

// The paragraphs a cleaned text makes. A line is code when its first non-blank character is
// below U+0100 and no digit (the first line: its first character); consecutive code lines form
// one paragraph and keep their leading blanks; every other line is a text paragraph of its own
// without them. An empty line continues the kind of the line before it.
struct PastedParagraph {
  bool code = false;
  std::vector<std::u16string> lines;
  bool operator==(const PastedParagraph&) const = default;
};
std::vector<PastedParagraph> SplitPastedCode(std::u16string_view cleaned);

// Inserts the paragraphs of the pasted `text` after the paragraph holding the caret; the caret
// goes to the start of its line. False (nothing changes) without a caret or without text.
bool PasteCode(Chapter& chapter, std::u16string_view text, const PageGeometry& geometry);

// New leading spaces for the lines of a code block (without carriage returns): a "{" line takes
// the previous line's indentation and remembers it, a "}" line the last remembered one (none
// left: no indentation); a line after one whose first word holds "if", "else", "for" or
// "while" goes two spaces deeper than it, any other line two deeper than the innermost brace.
std::vector<std::u16string> ReindentCodeLines(const std::vector<std::u16string>& lines);

// Re-indents the code paragraph holding the caret. False when the caret is not in one.
bool ReindentCode(Chapter& chapter, const PageGeometry& geometry);

}  // namespace zerrin
