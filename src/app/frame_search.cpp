/*
 * Runs one library search on a worker thread and turns its progress and outcome into tasks posted
 * to the interface thread. Start claims running_ atomically and the thread clears it at its end,
 * then sets idle_. The destructor sets cancel_, which the search receives and which is checked
 * once after it returns, so a cancelled search posts no outcome.
 */
#include "app/frame_search.h"

#include <chrono>

#include "platform/wide_string.h"
#include "search/search_kind.h"

namespace zerrin {

std::u16string SearchProgressTitle(std::u16string_view text, int done, int total) {
  return u"正在知识挖掘“" + std::u16string(text) + u"”… " + Format(u"%d/%d", done, total);
}

FrameSearch::~FrameSearch() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

bool FrameSearch::Start(std::u16string selectedPath, SearchQuery query) {
  // exchange both tests and claims the flag, so of two racing Starts only one sees false. An empty
  // query returns before the exchange, leaving running_ as it was.
  if (query.text.empty() || running_.exchange(true)) return false;
  if (thread_.joinable()) thread_.join();  // the previous search has ended: running_ was false
  idle_.Reset();
  cancel_ = false;
  thread_ = std::thread([this, selected = std::move(selectedPath), query = std::move(query)] {
    Run(selected, query);
    // The ended thread stays joinable until the next Start or the destructor joins it.
    running_ = false;
    idle_.Set();
  });
  return true;
}

void FrameSearch::Run(const std::u16string& selected, const SearchQuery& query) {
  const auto start = std::chrono::steady_clock::now();
  SearchOptions options;
  options.cancel = &cancel_;
  options.cacheFolder = cacheFolder_;
  int shownPercent = -1;
  options.progress = [&](int done, int total) {
    // The title changes at most once per percent: the interface thread is not flooded.
    const int percent = total > 0 ? done * 100 / total : 100;
    if (percent == shownPercent) return;
    shownPercent = percent;
    post_([this, title = SearchProgressTitle(query.text, done, total)] { events_.title(title); });
  };
  Result<FolderSearchOutcome> outcome = SearchFolder(selected, query, options);
  if (cancel_) return;

  if (!outcome) {
    post_([this, error = outcome.error()] { events_.report(error); });
  } else {
    if (const int unreadable = static_cast<int>(outcome->search.errors.size()); unreadable > 0) {
      post_([this, error = UnreadableChaptersError(unreadable)] { events_.report(error); });
    }
    // With no results the title says nothing was found and no elapsed time follows; unreadable
    // chapters have already been reported.
    if (outcome->search.results.empty()) {
      post_([this] { events_.title(std::u16string(kNothingFound)); });
      return;
    }
    post_([this, written = std::move(*outcome)] { events_.written(written); });
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  post_([this, title = ElapsedTimeText(seconds.count())] { events_.title(title); });
}

}  // namespace zerrin
