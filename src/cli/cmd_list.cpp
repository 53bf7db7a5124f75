// zerrin list [FOLDER]: lists a library folder as the library page shows it (folders first, then
// ".txt" entries, each with its number), followed by the chapters the contents screen would list.
// A relative FOLDER is taken in the library; without one the library root is listed.

#include <cstdio>
#include <string>
#include <vector>

#include "library/library_store.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin::cli {
namespace {

void PrintEntry(const LibraryEntry& e) {
  const std::string number = e.number < 0 ? "    " : WideToUtf8(Format(u"%04d", e.number));
  std::printf("%s  %s%s\n", number.c_str(), PathToBytes(e.display).c_str(), e.isFolder ? "/" : "");
}

}  // namespace

int RunList(const std::vector<std::string>& args, const std::u16string& programFolder) {
  if (args.size() > 1) {
    std::fprintf(stderr, "usage: zerrin list [FOLDER]\n");
    return 2;
  }
  std::u16string folder = LibraryRoot(programFolder);
  if (!args.empty()) {
    const std::u16string given = PathFromBytes(args[0]);
    folder = !given.empty() && given.front() == u'/' ? given : folder + given;
  }
  if (!FolderExists(folder)) {
    std::fprintf(stderr, "zerrin list: no folder %s\n", PathToBytes(folder).c_str());
    return 1;
  }
  for (const LibraryEntry& e : LibraryPageEntries(folder)) PrintEntry(e);
  const std::vector<LibraryEntry> chapters = ContentsEntries(folder);
  if (!chapters.empty()) {
    std::printf("目录\n");
    for (const LibraryEntry& e : chapters) PrintEntry(e);
  }
  return 0;
}

}  // namespace zerrin::cli
