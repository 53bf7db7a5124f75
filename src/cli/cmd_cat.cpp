// zerrin cat CHAPTER.xml: prints a chapter's text as the reader sees it, one paragraph a line
// (UTF-8), without run markup. Of a damaged chapter file it prints what can be read and
// exits with 1.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "document/chapter_file.h"
#include "document/chunk_ops.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin::cli {

int RunCat(const std::vector<std::string>& args, const std::u16string& /*programFolder*/) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: zerrin cat CHAPTER.xml\n");
    return 2;
  }
  const Result<LoadedChapter> loaded = ReadChapter(PathFromBytes(args[0]), PageGeometry{});
  if (!loaded) return ReportChapterError(loaded.error(), args[0]);
  const Chapter& chapter = loaded->chapter;
  std::u16string text;
  for (const chunk* p = chapter.root->first; p; p = NextChild(*p)) {
    const chunk* first = HoldsCharacters(*p) ? p : p->first;
    for (const chunk* b = first; b; b = b == p ? nullptr : NextChild(*b)) {
      for (const charItem* c = b->firstChar; c; c = c->next) {
        if (c->ch == u'\r') continue;
        text += c->ch;
        if (c->low != 0) text += c->low;
      }
    }
    text += u'\n';
  }
  const std::string out = WideToUtf8(text);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return DamagedChapterStatus(chapter.damaged, args[0]);
}

}  // namespace zerrin::cli
