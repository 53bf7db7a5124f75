// zerrin search TEXT [--kind word|acrostic|sentence|paragraph|articles] [--print] [FOLDER]:
// searches a library folder (the library by default) as the tree's search dialog does and
// writes the result files into its "0000_类别" folder; with --print it prints the lines the
// files would hold instead and writes nothing. Kind "articles" lists the chapter files holding
// the text. A progress line is shown while stdout is a terminal.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "library/library_names.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/wide_string.h"
#include "search/library_search.h"

namespace zerrin::cli {
namespace {

void Print(std::u16string_view text) {
  // Results name chapter files: their names go out as the bytes they have on disk.
  const std::string out = PathToBytes(text);
  std::fwrite(out.data(), 1, out.size(), stdout);
}

bool KindFromName(const std::string& name, SearchKind& kind) {
  static const std::pair<const char*, SearchKind> kNames[] = {
      {"word", SearchKind::Word}, {"acrostic", SearchKind::Acrostic}, {"sentence", SearchKind::Sentence},
      {"paragraph", SearchKind::Paragraph}, {"articles", SearchKind::Articles}};
  for (const auto& [n, k] : kNames)
    if (name == n) return kind = k, true;
  return false;
}

int Usage() {
  std::fprintf(stderr, "usage: zerrin search TEXT [--kind word|acrostic|sentence|paragraph|articles] [--print] [FOLDER]\n");
  return 2;
}

}  // namespace

int RunSearch(const std::vector<std::string>& args, const std::u16string& programFolder) {
  SearchKind kind = SearchKind::Word;
  bool print = false;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--kind") {
      if (i + 1 >= args.size() || !KindFromName(args[i + 1], kind)) return Usage();
      ++i;
    } else if (args[i] == "--print") {
      print = true;
    } else {
      words.push_back(args[i]);
    }
  }
  if (words.empty() || words.size() > 2 || words[0].empty()) return Usage();
  const std::u16string text = Utf8ToWide(words[0]);
  std::u16string folder = JoinPath(programFolder, kLibraryFolder);
  if (words.size() == 2) {
    std::error_code ec;
    folder = FromPath(std::filesystem::absolute(ToPath(PathFromBytes(words[1])), ec));
  }
  if (!FolderExists(SearchScope(folder))) {
    std::fprintf(stderr, "zerrin search: no such folder '%s'\n", PathToBytes(folder).c_str());
    return 1;
  }

  if (kind == SearchKind::Articles) {
    const std::vector<std::u16string> found = FindArticles(folder, text);
    for (const std::u16string& path : found) Print(path + u"\n");
    if (found.empty()) Print(std::u16string(kNothingFound) + u"\n");
    return 0;
  }

  const auto start = std::chrono::steady_clock::now();
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  SearchOptions options;
  options.cacheFolder = SearchCacheFolder(programFolder);
  if (terminal) {
    options.progress = [](int done, int total) {
      if (done == total || done % 64 == 0) {
        std::printf("\r%d/%d chapters", done, total);
        std::fflush(stdout);
      }
    };
  }
  const SearchQuery query(text, kind);
  Result<FolderSearchOutcome> run = SearchFolder(folder, query, options, !print);
  if (terminal) std::printf("\r\033[K");
  if (!run) {
    std::fprintf(stderr, "zerrin search: the result files could not be written; earlier results are kept\n");
    return 1;
  }
  for (const ChapterError& e : run->search.errors)
    std::fprintf(stderr, "zerrin search: %s: %s\n", PathToBytes(e.path).c_str(), WideToUtf8(e.error.message).c_str());

  if (run->files.empty()) {
    Print(std::u16string(kNothingFound) + u"\n");
  } else if (print) {
    for (const ResultFile& file : run->files) Print(file.text);
  } else {
    std::printf("%s: %zu result files written\n", PathToBytes(run->resultFolder).c_str(), run->files.size());
  }
  if (!print) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    Print(ElapsedTimeText(seconds.count()) + u"\n");
  }
  return run->search.errors.empty() ? 0 : 1;
}

}  // namespace zerrin::cli
