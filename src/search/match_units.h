#pragma once
// The matchers of the four search kinds, run over the units (paragraph texts) of one chapter.
// Every occurrence search is a case-sensitive search for code units. A "Han character" here is
// a code unit in U+4E00..U+DFFF (surrogates included, so a character outside the basic plane
// continues a run).

#include <string>
#include <string_view>
#include <vector>

#include "search/result_set.h"
#include "search/search_kind.h"
#include "search/unit_text.h"
#include "search/word_list.h"

namespace zerrin {

struct SearchQuery {
  SearchQuery(std::u16string_view searchText, SearchKind kind);

  SearchKind kind;
  std::u16string text;  // as typed
  WordList words;       // MakeWordList(text, kind)
  // Kind 1: the characters of the searched text in order (a surrogate pair is one character);
  // a line starting with characters[j] is tagged j.
  std::vector<std::u16string> characters;
};

bool IsSearchHan(char16_t c);

// Adds what the query's kind finds in `units` to `results` (kinds 0, 1 to `results.words`,
// kinds 2, 3 to `results.others`). Kinds 4 and 5 and an empty search text find nothing here.
void MatchUnits(const SearchQuery& query, UnitText units, SearchResults& results);
void MatchUnits(const SearchQuery& query, const std::vector<std::u16string>& units, SearchResults& results);

// Whether units whose text end to end is `text` can give `query` any result: false when `text`
// lacks what every match needs (the searched word; for kind 1 any one of its characters; for kind 3
// enough of the words). Never false where MatchUnits would find something.
bool MayMatch(const SearchQuery& query, std::u16string_view text);

}  // namespace zerrin
