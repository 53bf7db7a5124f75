#pragma once
// An event that stays signalled until reset; workers hold one signalled while they are idle.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zerrin {

class ManualResetEvent final {
 public:
  explicit ManualResetEvent(bool signalled = true) : signalled_(signalled) {}
  ManualResetEvent(const ManualResetEvent&) = delete;
  ManualResetEvent& operator=(const ManualResetEvent&) = delete;

  void Set() {
    {
      std::lock_guard lock(mutex_);
      signalled_ = true;
    }
    cv_.notify_all();
  }
  void Reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
  }
  bool IsSet() const {
    std::lock_guard lock(mutex_);
    return signalled_;
  }
  // Blocks until the event is signalled.
  void Wait() const {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return signalled_; });
  }
  // Returns false when the timeout passed without the event being signalled.
  bool WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [&] { return signalled_; });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable cv_;
  bool signalled_;
};

}  // namespace zerrin
