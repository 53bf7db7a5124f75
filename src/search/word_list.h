#pragma once
// The search text cut into what the matchers look for.

#include <string>
#include <string_view>
#include <vector>

#include "search/search_kind.h"

namespace zerrin {

struct WordList {
  // Kinds 0-2: the one text searched for (at most one entry). Kind 3: every word.
  std::vector<std::u16string> words;
  // Kind 3: how many of the words a paragraph must hold; the word count unless a trailing
  // all-digit token asked for fewer. Other kinds: 1.
  int required = 1;
};

// Tokens: the first ends at any of "," "，" "、", every later one at "," or "，" (so "、" only
// separates the first token from the rest); empty tokens are dropped. Kinds 0-2 take the first
// token; kind 3 takes all, except that a last token made only of the digits 0-9 is the required
// count n, capped at the number of words.
WordList MakeWordList(std::u16string_view searchText, SearchKind kind);

}  // namespace zerrin
