// zerrin html CHAPTER.xml [OUT.html] [--inline] [--whole]
// Writes the coloured code page of a chapter as the window's export does, without a window:
// by default to the program folder's code.html, in the colours of its control/Color.xml.
//   --inline  colours written into every element (CodePubMode 3) instead of a style sheet
//   --whole   the whole chapter (CodeHtmlMode 1) instead of one code block
// Without a flag the colour file's setting holds. There is no caret here, so the one block is
// the chapter's first code paragraph.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "codecolour/code_page.h"
#include "codecolour/colour_file.h"
#include "document/chapter_file.h"
#include "document/chunk_ops.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin::cli {
namespace {

struct HtmlArgs {
  std::vector<std::string> files;
  bool inlineStyles = false;
  bool whole = false;
};

bool ParseArgs(const std::vector<std::string>& args, HtmlArgs& parsed) {
  for (const std::string& a : args) {
    if (a == "--inline") {
      parsed.inlineStyles = true;
    } else if (a == "--whole") {
      parsed.whole = true;
    } else if (a.rfind("--", 0) == 0) {
      return false;
    } else {
      parsed.files.push_back(a);
    }
  }
  return parsed.files.size() == 1 || parsed.files.size() == 2;
}

const chunk* FirstCodeParagraph(const chunk& root) {
  for (const chunk* p = root.first; p; p = NextChild(*p)) {
    if (p->code != 0) return p;
  }
  return nullptr;
}

}  // namespace

int RunHtml(const std::vector<std::string>& args, const std::u16string& programFolder) {
  HtmlArgs parsed;
  if (!ParseArgs(args, parsed)) {
    std::fprintf(stderr, "usage: zerrin html CHAPTER.xml [OUT.html] [--inline] [--whole]\n");
    return 2;
  }
  const Result<LoadedChapter> loaded = ReadChapter(PathFromBytes(parsed.files[0]), PageGeometry{});
  if (!loaded) return ReportChapterError(loaded.error(), parsed.files[0]);

  ColourState colours;
  LoadColourFile(ColourFilePath(programFolder), colours);
  if (parsed.inlineStyles) colours.current.CodePubMode = 3;
  if (parsed.whole) colours.current.CodeHtmlMode = 1;

  const chunk& root = *loaded->chapter.root;
  CodeWordTables words = CodeWordTables::Standard();
  const std::u16string page = CodePage(root, FirstCodeParagraph(root), colours.current, words);
  const std::u16string out = parsed.files.size() == 2 ? PathFromBytes(parsed.files[1]) : CodePagePath(programFolder);
  if (const Status written = WriteCodePage(out, page); !written) {
    std::fprintf(stderr, "zerrin: cannot write '%s'\n", PathToBytes(out).c_str());
    return 1;
  }
  std::printf("%s\n", PathToBytes(out).c_str());
  return DamagedChapterStatus(loaded->chapter.damaged, parsed.files[0]);
}

}  // namespace zerrin::cli
