/*
 * Splits a code line from left to right into tokens, each made of its leading blanks and one run
 * of text. Words are classified by CodeWordTables::Classify with a call flag shared across the
 * line, so an earlier word can change how a later one is classified.
 */
#include "codecolour/code_scanner.h"

namespace zerrin {
namespace {

bool IsWordChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// `text` without its carriage returns.
std::u16string WithoutCr(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c != u'\r') out += c;
  }
  return out;
}

}  // namespace

std::vector<CodeToken> ScanCodeLine(std::u16string_view line, CodeWordTables& words) {
  std::vector<CodeToken> tokens;
  bool callFlag = false;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    CodeToken token;
    // Characters of code 32 or less are blanks; carriage returns among them are skipped rather
    // than kept in lead.
    while (i < n && line[i] <= 32) {
      if (line[i] != u'\r') token.lead += line[i];
      ++i;
    }
    // Blanks that reach the end of the line form a final token with empty text.
    if (i == n) {
      tokens.push_back(std::move(token));
      break;
    }
    const char16_t c = line[i];
    // A "#" takes the rest of the line and ends the scan.
    if (c == u'#') {
      token.cls = CodeClass::Include;
      token.text = WithoutCr(line.substr(i));
      i = n;
    } else if (c == u'(' || c == u')') {
      token.cls = CodeClass::OperatorX;
      token.text = c;
      ++i;
    } else if (c == u'=' || c == u'{' || c == u'}') {
      token.cls = CodeClass::OperatorD;
      token.text = c;
      ++i;
    } else if (c == u'<' || c == u'>') {
      // "<" and ">" stay Plain but are cut alone, so a bracket right after them is still
      // classified.
      token.text = c;
      ++i;
    } else if (IsWordChar(c)) {
      std::size_t end = i;
      while (end < n && IsWordChar(line[end])) ++end;
      const std::u16string_view word = line.substr(i, end - i);
      // Classify gets the character right after the word, or u'\0' at the end of the line, and may
      // update callFlag for later words.
      token.cls = words.Classify(word, end < n ? line[end] : u'\0', callFlag);
      token.text = word;
      i = end;
    } else {
      // The run stops only at a word character, so spaces, brackets and "=" inside it stay Plain:
      // "; (x" yields "; (" as one token.
      std::size_t end = i;
      while (end < n && !IsWordChar(line[end])) ++end;
      token.text = WithoutCr(line.substr(i, end - i));
      i = end;
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace zerrin
