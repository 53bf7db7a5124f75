#pragma once
// Importing TXT files into a folder of the library tree: several chosen files, or a whole folder
// whose sub-folders become folders of the tree. Runs on a worker thread: it touches no tree item
// and no widget, and tells its listener (on the worker's thread) what it added, for the window
// to show. Every chapter file is written whole (atomically), so stopping it half way leaves only
// whole chapter files.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace zerrin {

struct TreeImportProgress {
  int filesDone = 0;
  int filesTotal = 0;
  int chaptersWritten = 0;
};

// `added` is a new entry's names below the target folder, outermost first ({"卷一"} for a
// folder, {"卷一", "三国", "0001_x.xml"} for a chapter of book 三国 imported into 卷一).
using TreeImportListener =
    std::function<void(const std::vector<std::u16string>& added, const TreeImportProgress& progress)>;

struct TreeImportRequest {
  // Each member states its default ({} too), so an initializer names only the members that differ.
  std::u16string targetFolder{};        // the folder of the target item
  std::vector<std::u16string> files{};  // file mode: the chosen files
  std::u16string folder{};              // folder mode: the folder (files stays empty)
  std::u16string markerA{};
  std::u16string markerB{};
};

// Imports everything the request names, stopping before the next chapter file once `cancel` is
// set. Returns the progress reached.
TreeImportProgress RunTreeImport(const TreeImportRequest& request, const std::atomic<bool>& cancel,
                                 const TreeImportListener& listener);

}  // namespace zerrin
