// zerrin xml CHAPTER.xml: prints the unscrambled XML of a chapter file (UTF-8).

#include <cstdio>
#include <string>
#include <vector>

#include "document/chapter_storage.h"
#include "document/xml_cursor.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin::cli {

// Reads the file through ReadChapterXml and accepts it only if a Page element can be found, then
// writes the whole text as UTF-8, adding nothing of its own. It exits with status 2 for a wrong
// number of words and 1 for an unreadable or non-chapter file.
int RunXml(const std::vector<std::string>& args, const std::u16string& /*programFolder*/) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: zerrin xml CHAPTER.xml\n");
    return 2;
  }
  const Result<std::u16string> xml = ReadChapterXml(PathFromBytes(args[0]));
  if (!xml) {
    std::fprintf(stderr, "zerrin: cannot read '%s'\n", args[0].c_str());
    return 1;
  }
  CXmlCursor cursor;
  cursor.SetDocument(*xml);
  if (!cursor.FindElement(u"Page")) {
    std::fprintf(stderr, "zerrin: '%s' is not a chapter file\n", args[0].c_str());
    return 1;
  }
  const std::string out = WideToUtf8(*xml);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace zerrin::cli
