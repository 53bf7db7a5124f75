// zerrin list [--paths] [FOLDER]: lists a library folder as the library page shows it (folders
// first, then ".txt" entries, each with its number), followed by the chapters the contents screen
// would list. A relative FOLDER is taken in the library; without one the library root is listed.
// With --paths each entry is printed as its full path instead (folders ending with "/"), one a
// line and nothing else, to hand to cat, render or --open.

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

void PrintPath(const std::u16string& folder, const LibraryEntry& e) {
  std::printf("%s%s\n", PathToBytes(JoinPath(folder, e.name)).c_str(), e.isFolder ? "/" : "");
}

}  // namespace

int RunList(const std::vector<std::string>& args, const std::u16string& programFolder) {
  bool paths = false;
  std::vector<std::string> rest;
  for (const std::string& a : args) {
    if (a == "--paths") {
      paths = true;
    } else {
      rest.push_back(a);
    }
  }
  if (rest.size() > 1 || (!rest.empty() && rest[0].rfind("--", 0) == 0)) {
    std::fprintf(stderr, "usage: zerrin list [--paths] [FOLDER]\n");
    return 2;
  }
  std::u16string folder = LibraryRoot(programFolder);
  if (!rest.empty()) {
    const std::u16string given = PathFromBytes(rest[0]);
    folder = !given.empty() && given.front() == u'/' ? given : JoinPath(folder, given);
  }
  if (!FolderExists(folder)) {
    std::fprintf(stderr, "zerrin list: no folder %s (a relative FOLDER is taken in the library)\n",
                 PathToBytes(folder).c_str());
    return 1;
  }
  folder = FolderPath(folder);
  const std::vector<LibraryEntry> entries = LibraryPageEntries(folder);
  const std::vector<LibraryEntry> chapters = ContentsEntries(folder);
  if (paths) {
    for (const LibraryEntry& e : entries) PrintPath(folder, e);
    for (const LibraryEntry& e : chapters) PrintPath(folder, e);
    return 0;
  }
  for (const LibraryEntry& e : entries) PrintEntry(e);
  if (!chapters.empty()) {
    std::printf("目录\n");
    for (const LibraryEntry& e : chapters) PrintEntry(e);
  }
  return 0;
}

}  // namespace zerrin::cli
