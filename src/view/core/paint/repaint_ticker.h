#pragma once
// A worker that calls `tick` once per period on its own thread until it is told to stop.
// Its idle event is reset while it runs and signalled once it has stopped, so a caller can wait
// for it without a time limit before tearing down whatever `tick` reaches.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/manual_reset_event.h"

namespace zerrin {

class RepaintTicker final {
 public:
  // `tick` runs on the ticker's thread: it must only post work to the interface thread.
  explicit RepaintTicker(std::function<void()> tick, std::chrono::milliseconds period = std::chrono::seconds(1));
  // Stops the thread and joins it.
  ~RepaintTicker();
  RepaintTicker(const RepaintTicker&) = delete;
  RepaintTicker& operator=(const RepaintTicker&) = delete;

  // Starts the thread; does nothing while it runs or after a stop was requested.
  void Start();
  // Any thread. The running thread finishes its current tick, if any, and stops.
  void RequestStop();
  const ManualResetEvent& Idle() const { return idle_; }
  bool running() const { return !idle_.IsSet(); }

 private:
  void Run();

  std::function<void()> tick_;
  std::chrono::milliseconds period_;
  ManualResetEvent idle_{true};
  ManualResetEvent stop_{false};
  std::thread thread_;
};

}  // namespace zerrin
