#pragma once
// The main window's search of a library-tree item ("知识挖掘"): one search at a time, on a
// thread of its own. The thread touches no window: what is to be shown (progress and the
// outcome in the window's title, the new results in the tree, unreadable chapters) goes to the
// interface thread through `post`.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/manual_reset_event.h"
#include "platform/result.h"
#include "search/library_search.h"

namespace zerrin {

class FrameSearch {
 public:
  using Post = std::function<void(std::function<void()>)>;
  // Called on the interface thread.
  struct Events {
    std::function<void(const std::u16string&)> title;
    // Result files were written: `outcome.resultFolder` below `outcome.scope`.
    std::function<void(const FolderSearchOutcome&)> written;
    std::function<void(const Error&)> report;
  };

  // `cacheFolder`: where the search keeps its derived cache (empty: none).
  FrameSearch(Post post, Events events, std::u16string cacheFolder = {})
      : post_(std::move(post)), events_(std::move(events)), cacheFolder_(std::move(cacheFolder)) {}
  // Stops a running search and waits for its thread.
  ~FrameSearch();
  FrameSearch(const FrameSearch&) = delete;
  FrameSearch& operator=(const FrameSearch&) = delete;

  // Searches what `selectedPath` covers (SearchScope). False, and nothing starts, while a
  // search is running or the query has no text.
  bool Start(std::u16string selectedPath, SearchQuery query);
  bool running() const { return running_.load(); }
  // Signalled while no search runs.
  const ManualResetEvent& idle() const { return idle_; }

 private:
  void Run(const std::u16string& selected, const SearchQuery& query);

  Post post_;
  Events events_;
  std::u16string cacheFolder_;
  std::atomic<bool> running_{false};
  std::atomic<bool> cancel_{false};
  ManualResetEvent idle_{true};
  std::thread thread_;
};

// The title while a search runs.
std::u16string SearchProgressTitle(std::u16string_view text, int done, int total);

}  // namespace zerrin
