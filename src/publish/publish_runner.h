#pragma once
// The publishing worker: at most one run at a time, on its own thread. The main frame owns one
// runner for the program's life; the library tree's "发布" command calls StartPublishing.
//
// The window side supplies the callbacks. `askLogin` is called on the calling (interface)
// thread before a run when no site is set yet, and opens the publish dialog; `events` are
// called on the worker and must post what they show to the interface thread.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "pinyin/pinyin_lookup.h"
#include "platform/http_client.h"
#include "platform/manual_reset_event.h"
#include "publish/publish_run.h"

namespace zerrin {

// A connector over the HTTP port: XmlRpcClient with the login's trust switch.
BlogConnector HttpBlogConnector(HttpClient& http, XmlRpcClientOptions options = {});

class PublishRunner final {
 public:
  using AskLogin = std::function<std::optional<BlogLogin>()>;
  using Finished = std::function<void(PublishCounts)>;  // on the worker, after the last title

  PublishRunner(BlogConnector connect, std::u16string pinyinDataFile, PublishEvents& events, AskLogin askLogin,
                RetryPolicy retry = {});
  // Stops a run in progress and waits for the worker.
  ~PublishRunner();
  PublishRunner(const PublishRunner&) = delete;
  PublishRunner& operator=(const PublishRunner&) = delete;

  // Publishes the chapter or folder at `path` below the tree root `treeRoot`. Returns false and
  // does nothing while a run is going on, or when no site is set and the dialog is cancelled.
  bool StartPublishing(const std::u16string& treeRoot, const std::u16string& path, bool isFolder,
                       Finished finished = {});
  // The main window is closing: the run ends with the post in progress, which a connector made
  // with StopRequested breaks off.
  void RequestStop() { stop_.Set(); }
  // Any thread: whether RequestStop was called during the run going on.
  bool StopRequested() const { return stop_.IsSet(); }
  // Waits until no run is going on.
  void WaitIdle() { idle_.Wait(); }
  bool Running() const { return running_.load(); }
  bool HasLogin() const { return hasLogin_.load(); }
  // Sets the site before the first run; later runs keep it until the site refuses a run
  // (wrong password, certificate not trusted), after which the next start asks again.
  void SetLogin(BlogLogin login);

 private:
  void Join();

  // Touched by the worker only while a run is going on, and by the interface thread otherwise.
  PublishSession session_;
  std::atomic<bool> hasLogin_{false};
  // Read by the first run, not by the window's start.
  std::u16string pinyinDataFile_;
  std::optional<PinyinLookup> pinyin_;
  PublishEvents& events_;
  AskLogin askLogin_;
  RetryPolicy retry_;
  StopSignal stop_;
  std::atomic<bool> running_{false};
  ManualResetEvent idle_{true};
  std::thread worker_;
};

}  // namespace zerrin
