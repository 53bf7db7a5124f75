#pragma once
// The search of a library folder: every chapter file below it (results folders "0000_类别"
// excepted) is read and matched, on a small pool of threads, and the results are collected in
// the order of the walk, so the outcome does not depend on how the chapters were spread over
// the threads.

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "search/match_units.h"
#include "search/result_files.h"
#include "search/result_set.h"

namespace zerrin {

// The folder a search of `selected` covers: the folder holding it when it is a chapter file
// (its name contains ".xml"), the parent when it is a results folder "0000_类别", else itself.
// Without a trailing "/".
std::u16string SearchScope(std::u16string_view selected);

// The chapter files below `folder` in the order of the walk: each folder's entries sorted by
// name, files whose name contains ".xml" taken as chapters, sub-folders other than "0000_类别"
// walked in place. At most `limit` files when it is not negative.
std::vector<std::u16string> ListSearchChapters(std::u16string_view folder, int limit = -1);

struct ChapterError {
  std::u16string path;
  Error error;  // NotFound ("文件不存在或正在使用中") or Damaged (searched as far as it could be read)
};

// The message after a search that passed over `count` chapters it could not read.
Error UnreadableChaptersError(int count);

struct LibrarySearchOutcome {
  SearchResults results;
  int chaptersSearched = 0;
  std::vector<ChapterError> errors;  // each chapter at most once, in walk order
  bool cancelled = false;
  int chaptersFromCache = 0;  // of chaptersSearched, those the search cache served
};

struct SearchOptions {
  int threads = 0;  // 0: as many as the machine has cores
  // Called after each chapter with the number done and the total, from the worker that did
  // it; calls never overlap. May be empty.
  std::function<void(int done, int total)> progress;
  // Set by another thread to stop early; the outcome then holds what was found so far.
  const std::atomic<bool>* cancel = nullptr;
  // The folder of the derived search cache (search_cache.h); empty: every chapter is read from
  // its file and nothing is cached.
  std::u16string cacheFolder;
};

// The search cache folder of a program folder (which ends with "/"); empty for an empty one.
std::u16string SearchCacheFolder(std::u16string_view programFolder);

// Reads and matches every file of `chapters`. A file that cannot be read contributes nothing,
// is listed once in `errors`, and the search goes on.
LibrarySearchOutcome SearchChapters(const SearchQuery& query, const std::vector<std::u16string>& chapters,
                                    const SearchOptions& options = {});

// The search of a tree item as the search dialog starts it: the scope of `selected`, searched,
// and the result files written into it when anything was found.
struct FolderSearchOutcome {
  LibrarySearchOutcome search;
  std::u16string scope;
  std::vector<ResultFile> files;  // what was written (empty when nothing was found)
  std::u16string resultFolder;    // where (empty when nothing was written)
};
// Errors: WriteFailed when the result files could not be written (earlier results stay).
Result<FolderSearchOutcome> SearchFolder(std::u16string_view selected, const SearchQuery& query,
                                         const SearchOptions& options = {}, bool write = true);

// Kind 4: the chapter files below the sub-folders of `folder` whose text, as read for loading
// and with ASCII letters lowered, holds the lowered search text. Unreadable files are skipped.
std::vector<std::u16string> FindArticles(std::u16string_view folder, std::u16string_view searchText);

}  // namespace zerrin
