#pragma once
// One publishing run: chapters of the library become posts of a blog, the folders on their way
// from the tree root become a hierarchy of categories.
//
//   PublishSession session{.login = {...}, .connect = ...};   // lives as long as the program
//   StopSignal stop;
//   PublishRun run(session, pinyin, events, stop);
//   PublishCounts counts = run.Run(treeRoot, chapterOrFolder, isFolder);
//
// The run calls `events` on its own thread; the window side posts what it gets to the
// interface thread. Nothing here touches a window.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publish/xmlrpc_client.h"

namespace zerrin {

class PinyinLookup;

// What the user gave for a site. The password lives only here, in memory.
struct BlogLogin {
  std::u16string site;
  std::u16string user;
  std::u16string password;
  // Accept this site's certificate even when it does not verify (a self-signed blog).
  bool trustServer = false;
};

// Creates the client of an endpoint; `errorText` non-empty when it cannot be used.
using BlogConnector = std::function<std::unique_ptr<XmlRpcCaller>(const std::string& endpoint,
                                                                  const BlogLogin& login, std::u16string& errorText)>;

struct KnownCategory {
  int id = 0;
  std::u16string name;  // as sent, without number prefix
};

// What lasts from one run to the next while the program runs.
struct PublishSession {
  BlogLogin login;
  BlogConnector connect;
  std::unique_ptr<XmlRpcCaller> client;  // made by the first run
  // Categories made since the program started, by their folder path below the tree root
  // ("0001_书/0002_第一卷"); "" holds the top category of chapters directly below the root.
  std::map<std::u16string, KnownCategory> categoryIds;
};

struct PublishCounts {
  int success = 0;
  int failed = 0;
  bool operator==(const PublishCounts&) const = default;
};

class PublishEvents {
 public:
  virtual ~PublishEvents() = default;
  virtual void Title(const std::u16string& text) = 0;    // the window title's progress text
  virtual void Message(const std::u16string& text) = 0;  // a message box
};

// Set to end a run: by the run itself after a failure that ends it, or from outside (the main
// window closing, Ctrl+C). Waiting pauses end early when it is set.
class StopSignal final {
 public:
  void Set();
  void Clear();
  bool IsSet() const { return set_.load(); }
  // Waits `pause` unless the signal is set first; true when it is set.
  bool WaitFor(std::chrono::milliseconds pause);

 private:
  std::atomic<bool> set_{false};
  std::mutex mutex_;
  std::condition_variable cv_;
};

// Failed calls are retried up to `retries` times, after pauses that grow from `firstPause`,
// doubling, up to `maxPause`, and that add up to no more than `allPauses`: a blog that keeps
// refusing costs a few seconds per chapter, not half a minute.
struct RetryPolicy {
  int retries = 10;
  std::chrono::milliseconds firstPause{500};
  std::chrono::milliseconds maxPause{4000};
  std::chrono::milliseconds allPauses{5000};
};
// The pause before each retry; one entry per retry that is made.
std::vector<std::chrono::milliseconds> RetryPauses(const RetryPolicy& policy);
// Whether calling again can help: only after a transient failure (no connection, a time-out, a
// transfer cut for being too slow, HTTP 502, 503 or 504). Faults, other statuses, redirects,
// malformed answers, refused certificates and unusable addresses are final.
bool RetryCanMend(const XmlRpcFailure& failure);

class PublishRun final {
 public:
  PublishRun(PublishSession& session, PinyinLookup& pinyin, PublishEvents& events, StopSignal& stop,
             RetryPolicy retry = {});

  // Publishes `item`, a folder at or below `treeRoot` (every chapter below it, recursively) or a
  // chapter file (it and the chapters after it in its folder). Shows the total time in the title
  // at the end. The counts of this run. The caller clears `stop` before, so that a stop asked
  // for while the run was being started is not lost.
  PublishCounts Run(std::u16string_view treeRoot, std::u16string_view item, bool isFolder);
  // Whether the run ended on something only the user can mend: an unusable address, a refused
  // certificate or login, a missing method. The runner then asks for the site again next time.
  bool SiteRefused() const { return siteRefused_; }

 private:
  enum class CallEnd { Done, GaveUp, Fatal, Stopped };
  struct CallResult {
    CallEnd end = CallEnd::GaveUp;
    XmlRpcValue value;
    std::u16string why;  // the last failure's text, when the retries gave up
  };
  struct Category {
    int id = 0;
    std::u16string name;
  };

  bool Connect();
  void PublishChapterAndFollowing(std::u16string_view folder, std::u16string_view chapter);
  void PublishFolder(std::u16string_view folder);
  std::optional<Category> CategoryOf(std::u16string_view folder);
  std::optional<int> CreateCategory(std::u16string_view name, int parentId, bool& fatal, std::u16string& why);
  bool PostChapter(std::u16string_view folder, std::u16string_view fileName, const Category& category);
  CallResult CallWithRetries(const std::string& method, const XmlRpcArray& params,
                             const std::function<void(int)>& beforeRetry);
  bool NameIsShared(const std::u16string& name) const;

  PublishSession& session_;
  PinyinLookup& pinyin_;
  PublishEvents& events_;
  StopSignal& stop_;
  RetryPolicy retry_;
  std::u16string root_;
  std::string user_;
  std::string password_;
  PublishCounts counts_;
  bool siteRefused_ = false;
  bool toldWhyPostsFail_ = false;
};

}  // namespace zerrin
