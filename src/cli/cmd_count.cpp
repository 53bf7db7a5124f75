// zerrin count CHAPTER.xml: the word count of a chapter, Han characters first.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "document/chapter_file.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "search/word_count.h"

namespace zerrin::cli {

// Exit status is 2 for a wrong argument count, 1 when reading fails or the chapter is damaged, and
// 0 otherwise.
int RunCount(const std::vector<std::string>& args, const std::u16string& /*programFolder*/) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: zerrin count CHAPTER.xml\n");
    return 2;
  }
  const Result<LoadedChapter> loaded = ReadChapter(PathFromBytes(args[0]), PageGeometry{});
  if (!loaded) return ReportChapterError(loaded.error(), args[0]);
  // Even a damaged chapter is counted from its root chunk, so the readable part's counts are still
  // printed before the status reports the damage.
  const WordCount count = CountWords(*loaded->chapter.root);
  std::printf("han characters: %d\ncharacters: %d\n", count.hanCount, count.charCount);
  return DamagedChapterStatus(loaded->chapter.damaged, args[0]);
}

}  // namespace zerrin::cli
