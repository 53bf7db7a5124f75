/*
 * Reads the shared corpus novel, decodes it with the Ansi code page and keeps it from 第一回 on;
 * ChapterText cuts the benchmarks' chapter from that.
 */
#include "support/bench_corpus.h"

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/wide_string.h"

namespace zerrin::bench {

std::u16string SanguoFromFirstChapter() {
  const auto bytes = ReadFileBytes(Utf8ToWide(ZERRIN_CORPUS_DIR "/sanguo.txt"));
  if (!bytes) return {};
  const std::u16string text = DecodeText(*bytes, CodePage::Ansi);
  const std::size_t start = text.find(u"第一回");
  return start == std::u16string::npos ? std::u16string() : text.substr(start);
}

std::u16string ChapterText() { return SanguoFromFirstChapter().substr(0, 20000); }

std::u16string FirstCharacters(std::u16string_view text, std::size_t count) {
  std::u16string chapter;
  std::size_t characters = 0;
  for (char16_t c : text) {
    // The count is checked before appending, so line breaks after the last counted character are
    // dropped: "ab\ncd" with count 3 gives "ab\nc", and count 0 gives "".
    if (characters == count) break;
    chapter += c;
    if (c != u'\n' && c != u'\r') ++characters;
  }
  return chapter;
}

}  // namespace zerrin::bench
