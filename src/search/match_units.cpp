#include "search/match_units.h"

#include <algorithm>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

constexpr std::size_t kRunReach = 80;      // characters a word or acrostic run reaches
constexpr std::size_t kSentenceReach = 50;  // characters a sentence reaches on each side

// Blank and dash characters trimmed off the ends of a sentence. The two sets differ only in
// the place of the space, as the system has always had them.
constexpr std::u16string_view kLeadingTrim = u"-_－——. 　\t";
constexpr std::u16string_view kTrailingTrim = u"-_－—— .　\t";

void MatchWord(std::u16string_view unit, std::u16string_view text, ResultSet& found) {
  std::size_t from = 0;
  for (std::size_t a; (a = FindText(unit, text, from)) != std::u16string_view::npos;) {
    // Left: from a itself back over at most kRunReach more Han characters.
    std::size_t start = a + 1;
    for (std::size_t i = a;; --i) {
      if (a - i > kRunReach || !IsSearchHan(unit[i])) break;
      start = i;
      if (i == 0) break;
    }
    std::size_t end = a + 1;
    while (end < unit.size() && end - a <= kRunReach && IsSearchHan(unit[end])) ++end;
    const std::size_t rightLength = end - (a + 1);
    std::u16string line(unit.substr(start, a + 1 - start));
    line += unit.substr(a + 1, rightLength);
    found.Add(line, 0);
    from = a + rightLength + 1;
  }
}

void MatchAcrostic(std::u16string_view unit, const std::vector<std::u16string>& characters, ResultSet& found) {
  for (std::size_t j = 0; j < characters.size(); ++j) {
    std::size_t from = 0;
    for (std::size_t b; (b = FindText(unit, characters[j], from)) != std::u16string_view::npos;) {
      // Only a character that starts a stretch of Han characters starts a line.
      if (b > 0 && IsSearchHan(unit[b - 1])) {
        from = b + 1;
        continue;
      }
      std::size_t end = b;
      while (end < unit.size() && end - b < kRunReach && IsSearchHan(unit[end])) ++end;
      if (end == b) {
        from = b + 1;
        continue;
      }
      found.Add(unit.substr(b, end - b), static_cast<int>(j));
      from = end + 1;
    }
  }
}

void MatchSentence(std::u16string_view unit, std::u16string_view text, ResultSet& found) {
  std::size_t from = 0;
  for (std::size_t a; (a = FindText(unit, text, from)) != std::u16string_view::npos;) {
    const std::size_t windowStart = a < kSentenceReach ? 0 : a - kSentenceReach;
    std::u16string_view left = unit.substr(windowStart, a + 1 - windowStart);
    const auto firstOther = std::find_if(left.begin(), left.end(), [](char16_t c) { return !IsSearchHan(c); });
    if (firstOther != left.end()) left.remove_prefix(firstOther - left.begin() + 1);
    while (!left.empty() && kLeadingTrim.find(left.front()) != std::u16string_view::npos) left.remove_prefix(1);

    std::u16string_view right = unit.substr(a + 1, kSentenceReach);
    std::size_t next = a + right.size();
    std::size_t e = right.size();
    while (e > 0 && IsSearchHan(right[e - 1])) --e;  // e - 1: the last non-Han character
    if (e >= 2) {
      right = right.substr(0, e - 1);
      next = a + (e - 1);
      while (!right.empty() && kTrailingTrim.find(right.back()) != std::u16string_view::npos) right.remove_suffix(1);
    }
    std::u16string sentence(left);
    sentence += right;
    found.Add(sentence, 0);
    // An occurrence at the very end leaves an empty right window; moving on by at least one
    // keeps the search from finding the same place for ever.
    from = std::max(next, a + 1);
  }
}

void MatchParagraph(std::u16string_view unit, const WordList& words, ResultSet& found) {
  int count = 0;
  for (const std::u16string& word : words.words) {
    if (FindText(unit, word) == std::u16string_view::npos) continue;
    if (++count >= words.required) {
      found.Add(unit, 0);
      return;
    }
  }
}

std::vector<std::u16string> Characters(std::u16string_view text) {
  std::vector<std::u16string> characters;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    characters.emplace_back(text.substr(i, pair ? 2 : 1));
    if (pair) ++i;
  }
  return characters;
}

}  // namespace

bool IsSearchHan(char16_t c) { return c >= 0x4E00 && c <= 0xDFFF; }

SearchQuery::SearchQuery(std::u16string_view searchText, SearchKind searchKind)
    : kind(searchKind), text(searchText), words(MakeWordList(searchText, searchKind)) {
  if (kind == SearchKind::Acrostic && !words.words.empty()) characters = Characters(words.words.front());
}

void MatchUnits(const SearchQuery& query, const std::vector<std::u16string>& units, SearchResults& results) {
  std::u16string text;
  std::vector<std::uint32_t> lengths;
  for (const std::u16string& unit : units) {
    text += unit;
    lengths.push_back(static_cast<std::uint32_t>(unit.size()));
  }
  MatchUnits(query, UnitText{text, lengths}, results);
}

bool MayMatch(const SearchQuery& query, std::u16string_view text) {
  const std::vector<std::u16string>& words = query.words.words;
  if (words.empty()) return false;
  switch (query.kind) {
    case SearchKind::Word:
    case SearchKind::Sentence: return FindText(text, words.front()) != std::u16string_view::npos;
    case SearchKind::Acrostic:
      return std::any_of(query.characters.begin(), query.characters.end(),
                         [&](const std::u16string& c) { return FindText(text, c) != std::u16string_view::npos; });
    case SearchKind::Paragraph: {
      // A paragraph is taken once it holds `required` of the words, and never without one.
      const int needed = std::max(1, query.words.required);
      int held = 0;
      for (const std::u16string& word : words)
        if (FindText(text, word) != std::u16string_view::npos && ++held >= needed) return true;
      return false;
    }
    default: return false;
  }
}

void MatchUnits(const SearchQuery& query, UnitText units, SearchResults& results) {
  if (query.words.words.empty()) return;
  const std::u16string& text = query.words.words.front();
  units.ForEach([&](std::u16string_view unit) {
    switch (query.kind) {
      case SearchKind::Word: MatchWord(unit, text, results.words); break;
      case SearchKind::Acrostic: MatchAcrostic(unit, query.characters, results.words); break;
      case SearchKind::Sentence: MatchSentence(unit, text, results.others); break;
      case SearchKind::Paragraph: MatchParagraph(unit, query.words, results.others); break;
      default: break;
    }
  });
}

}  // namespace zerrin
