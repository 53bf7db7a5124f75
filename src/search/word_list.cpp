/*
 * Cuts the search text into comma-separated tokens and builds a WordList from them: one text for
 * kinds other than Paragraph, or the paragraph's words with the number of them required.
 */
#include "search/word_list.h"

#include <algorithm>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

std::vector<std::u16string> Tokens(std::u16string_view text) {
  std::vector<std::u16string> tokens;
  std::u16string token;
  bool first = true;
  for (char16_t c : text) {
    // `first` stays true only until the first separator, so "、" ends only the first token: "a、b、c"
    // gives "a" and "b、c".
    const bool ends = c == u',' || c == u'，' || (first && c == u'、');
    if (!ends) {
      token += c;
      continue;
    }
    first = false;
    if (!token.empty()) tokens.push_back(std::move(token));
    token.clear();
  }
  if (!token.empty()) tokens.push_back(std::move(token));
  return tokens;
}

bool AllDigits(std::u16string_view token) {
  return !token.empty() && std::all_of(token.begin(), token.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

WordList MakeWordList(std::u16string_view searchText, SearchKind kind) {
  std::vector<std::u16string> tokens = Tokens(searchText);
  WordList list;
  if (kind != SearchKind::Paragraph) {
    if (!tokens.empty()) list.words.push_back(std::move(tokens.front()));
    return list;
  }
  int wanted = -1;
  if (!tokens.empty() && AllDigits(tokens.back())) {
    wanted = WideToInt(tokens.back());
    tokens.pop_back();
  }
  list.words = std::move(tokens);
  const int count = static_cast<int>(list.words.size());
  // A trailing count above the number of words is capped: "x,y,5" gives two words with 2 required,
  // and "x,y,1" gives 1 required.
  list.required = wanted < 0 ? count : std::min(wanted, count);
  return list;
}

}  // namespace zerrin
