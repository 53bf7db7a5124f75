#pragma once
// The chapter text the benchmarks lay out, read from the shared corpus (../shared/corpus).

#include <cstddef>
#include <string>
#include <string_view>

namespace zerrin::bench {

// 三国演义 (sanguo.txt) from its first chapter (第一回) on; empty when the file is missing or
// has no first chapter.
std::u16string SanguoFromFirstChapter();

// The first 20,000 code units of SanguoFromFirstChapter(): the benchmarks' chapter.
std::u16string ChapterText();

// The start of `text` holding exactly `count` characters besides the line breaks (all of `text`
// when it holds fewer).
std::u16string FirstCharacters(std::u16string_view text, std::size_t count);

}  // namespace zerrin::bench
