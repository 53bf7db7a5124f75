#pragma once
// The search kinds and the system's texts around a search: kind words, headers, title messages.

#include <cstdint>
#include <string>
#include <string_view>

namespace zerrin {

// The numbers are those stored in the settings (`nParse`).
enum class SearchKind : int {
  Word = 0,       // 词
  Acrostic = 1,   // 藏头诗
  Sentence = 2,   // 句
  Paragraph = 3,  // 段
  Articles = 4,   // 仅文章: chapter files whose text holds the search text; nothing is written
  Web = 5,        // 网络
};

// The kind word of kinds 0-3, used in the results folder and the view's headers; "" otherwise.
std::u16string_view KindWord(SearchKind kind);

// The title message when nothing at all was found.
inline constexpr std::u16string_view kNothingFound = u"书中无此信息";

// Who writes the result files: the search dialog of the tree, or the page view's search bar.
// Only the header of the first file differs.
enum class ResultHeader { Dialog, View };

// The first line of the first result file, with its line feed. `wordResults` is the count of
// the word/acrostic set (kinds 0, 1), `otherResults` that of the sentence/paragraph set; the
// dialog header counts the first when it is not empty.
std::u16string ResultHeaderLine(ResultHeader style, SearchKind kind, int wordResults, int otherResults);

// The title text after a search: "共用时 %d时  %d 分 %d秒  ", hours taken modulo 24.
std::u16string ElapsedTimeText(std::int64_t elapsedSeconds);

}  // namespace zerrin
