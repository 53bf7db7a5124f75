#pragma once
// Cutting one line of a code paragraph into tokens for the HTML of the line.

#include <string>
#include <string_view>
#include <vector>

#include "codecolour/code_words.h"

namespace zerrin {

// One pass of the scanner: the blanks before a token, then the token. Both texts are the
// line's own characters with carriage returns dropped; nothing is escaped yet.
struct CodeToken {
  std::u16string lead;  // characters of code 32 or less
  CodeClass cls = CodeClass::Plain;
  std::u16string text;  // empty only for the blanks at the end of a line

  bool operator==(const CodeToken&) const = default;
};

// Scans `line` from its first character:
//   "#"         the rest of the line is one Include token;
//   "(" ")"     OperatorX;  "=" "{" "}"  OperatorD;  "<" ">"  Plain, one character;
//   a run of ASCII letters, digits and "_" is a word, classified by `words` (which may learn
//               an own function from it);
//   otherwise   the run up to the next letter, digit or "_" is one Plain token, brackets and
//               "=" included.
// The line's call flag starts cleared.
std::vector<CodeToken> ScanCodeLine(std::u16string_view line, CodeWordTables& words);

}  // namespace zerrin
