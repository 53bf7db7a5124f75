#include "view/core/paint/code_colouring.h"

#include <cstddef>

namespace zerrin {
namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsWordChar(char16_t c) { return IsAsciiLetter(c) || IsDigit(c) || c == u'_'; }

enum class WordState { None, Bool, Condition, Key, Var };

WordState LookUp(const CodeWordTables& words, std::u16string_view word) {
  if (words.Holds(CodeWordTables::kBool, word)) return WordState::Bool;
  if (words.Holds(CodeWordTables::kCondition, word)) return WordState::Condition;
  if (words.Holds(CodeWordTables::kKey, word)) return WordState::Key;
  if (words.Holds(CodeWordTables::kVar, word)) return WordState::Var;
  return WordState::None;
}

Colour WordColour(WordState state, const ColourSettings& colours) {
  switch (state) {
    case WordState::Bool: return static_cast<Colour>(colours.TRUE);
    case WordState::Condition: return static_cast<Colour>(colours.Control);
    case WordState::Key: return static_cast<Colour>(colours.Int);
    default: return static_cast<Colour>(colours.Var);
  }
}

// The whole line is a comment when it starts with a character above Latin-1, or with a blank
// that a character above Latin-1 (or nothing) follows: lines of Chinese prose in a code block.
bool WholeLineComment(std::u16string_view line) {
  if (line.empty()) return false;
  if (line[0] > 255) return true;
  return line[0] <= 32 && !(line.size() > 1 && line[1] <= 255);
}

// Inside a string: an odd number of quotation marks before `i`, counted back to the nearest
// "(" or the start of the line.
bool InString(std::u16string_view line, std::size_t i) {
  int quotes = 0;
  for (std::size_t k = i; k > 0; --k) {
    const char16_t c = line[k - 1];
    if (c == u'(') break;
    if (c == u'"') ++quotes;
  }
  return quotes % 2 == 1;
}

// A "(" is lit while the caret stands on it or after it up to its next ")"; a ")" while the
// caret stands on it or before it back to (not on) the "(" before it.
bool BracketLit(std::u16string_view line, std::size_t i, int caret) {
  const int at = static_cast<int>(i);
  if (line[i] == u'(') {
    std::size_t close = line.find(u')', i + 1);
    const int end = close == std::u16string_view::npos ? static_cast<int>(line.size()) - 1 : static_cast<int>(close);
    return caret >= at && caret <= end;
  }
  const std::size_t open = i == 0 ? std::u16string_view::npos : line.rfind(u'(', i - 1);
  const int start = open == std::u16string_view::npos ? -1 : static_cast<int>(open);
  return caret > start && caret <= at;
}

}  // namespace

const CodeWordTables& ScreenCodeWords() {
  static const CodeWordTables words = CodeWordTables::Standard();
  return words;
}

std::vector<CodeCellLook> ColourCodeLine(std::u16string_view line, const CodeWordTables& words,
                                         const ColourSettings& colours, std::optional<int> caretColumn) {
  std::vector<CodeCellLook> looks(line.size());
  const std::optional<Colour> background =
      colours.DrawBg == 1 ? std::optional<Colour>(static_cast<Colour>(colours.CBg)) : std::nullopt;
  bool comment = WholeLineComment(line);
  WordState word = WordState::None;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c == u'/') comment = true;
    const bool string = InString(line, i);
    if (word != WordState::None && !IsWordChar(c)) word = WordState::None;
    if (string) {
      word = WordState::None;
    } else if (word == WordState::None && IsWordChar(c) && (i == 0 || !(IsAsciiLetter(line[i - 1]) || line[i - 1] == u'_'))) {
      std::size_t end = i;
      while (end < line.size() && IsWordChar(line[end])) ++end;
      word = LookUp(words, line.substr(i, end - i));
    }

    CodeCellLook& look = looks[i];
    look.background = background;
    if (string) {
      look.text = static_cast<Colour>(colours.Yinhao);
    } else if (comment) {
      look.text = static_cast<Colour>(colours.Zhuwen);
    } else if (word != WordState::None) {
      look.text = WordColour(word, colours);
      look.extraBold = true;
    } else if (c == u'(' || c == u')') {
      look.text = static_cast<Colour>(colours.Xiaokuohao);
      look.extraBold = true;
    } else if (IsDigit(c)) {
      look.text = static_cast<Colour>(colours.Digit);
    } else if (c == u'{' || c == u'}') {
      look.text = static_cast<Colour>(colours.Dakuohao);
      look.extraBold = true;
    } else {
      look.text = static_cast<Colour>(colours.CText);
    }
    if (caretColumn && (c == u'(' || c == u')') && BracketLit(line, i, *caretColumn)) {
      look.background = static_cast<Colour>(colours.CurInXiao);
    }
  }
  return looks;
}

std::vector<std::pair<int, int>> CaretBraces(const std::vector<std::u16string_view>& lines, int caretLine) {
  std::vector<std::pair<int, int>> braces;
  if (caretLine < 0 || caretLine >= static_cast<int>(lines.size())) return braces;
  // Upwards: "}" met on the way must be matched by a "{" before one can hold the caret line.
  int depth = 0;
  bool found = false;
  for (int l = caretLine - 1; l >= 0 && !found; --l) {
    for (int col = static_cast<int>(lines[l].size()) - 1; col >= 0 && !found; --col) {
      const char16_t c = lines[l][col];
      if (c == u'}') ++depth;
      if (c == u'{' && depth-- == 0) {
        braces.emplace_back(l, col);
        found = true;
      }
    }
  }
  depth = 0;
  found = false;
  for (int l = caretLine + 1; l < static_cast<int>(lines.size()) && !found; ++l) {
    for (int col = 0; col < static_cast<int>(lines[l].size()) && !found; ++col) {
      const char16_t c = lines[l][col];
      if (c == u'{') ++depth;
      if (c == u'}' && depth-- == 0) {
        braces.emplace_back(l, col);
        found = true;
      }
    }
  }
  return braces;
}

}  // namespace zerrin
