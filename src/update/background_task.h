#pragma once
// One piece of work on its own thread, with a cancel flag it is expected to look at. The object
// joins its thread when destroyed, after asking it to stop, so whatever the work refers to must
// outlive the task, not the other way round. The owner's thread calls every member.

#include <atomic>
#include <functional>
#include <thread>

namespace zerrin {

class BackgroundTask final {
 public:
  using Work = std::function<void(const std::atomic<bool>& cancelled)>;

  BackgroundTask() = default;
  ~BackgroundTask() {
    Cancel();
    Join();
  }
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  // Waits for the previous work, if any, then runs `work` on a new thread.
  void Start(Work work) {
    Join();
    cancelled_ = false;
    running_ = true;
    thread_ = std::thread([this, work = std::move(work)] {
      work(cancelled_);
      running_ = false;
    });
  }
  void Cancel() { cancelled_ = true; }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  bool running() const { return running_; }

 private:
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace zerrin
