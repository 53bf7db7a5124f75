/*
 * Gives each search kind its word and builds the texts around a search's results: the first result
 * file's header and the elapsed time, both through Format.
 */
#include "search/search_kind.h"

#include "platform/wide_string.h"

namespace zerrin {

std::u16string_view KindWord(SearchKind kind) {
  switch (kind) {
    case SearchKind::Word: return u"词";
    case SearchKind::Acrostic: return u"藏头诗";
    case SearchKind::Sentence: return u"句";
    case SearchKind::Paragraph: return u"段";
    default: return u"";
  }
}

std::u16string ResultHeaderLine(ResultHeader style, SearchKind kind, int wordResults, int otherResults) {
  if (style == ResultHeader::View) {
    // Kinds 0 and 1 report the word/acrostic count and every other kind the sentence/paragraph
    // count; Sentence with counts 0 and 7 gives 7.
    const int count = kind == SearchKind::Word || kind == SearchKind::Acrostic ? wordResults : otherResults;
    return Format(u"共找到 %s：%d  个\n", KindWord(kind), count);
  }
  // The two dialog headers differ in their spacing, as the system has always written them.
  if (wordResults > 0) return Format(u"共找到：%d  个\n", wordResults);
  return Format(u"共找到：%d 个\n", otherResults);
}

std::u16string ElapsedTimeText(std::int64_t elapsedSeconds) {
  // A negative span is clamped, so no field shows a minus sign.
  if (elapsedSeconds < 0) elapsedSeconds = 0;
  // Hours wrap at 24: 90061 seconds gives 1 h 1 min 1 s, and the whole day is dropped.
  return Format(u"共用时 %d时  %d 分 %d秒  ", elapsedSeconds / 3600 % 24, elapsedSeconds / 60 % 60,
                elapsedSeconds % 60);
}

}  // namespace zerrin
