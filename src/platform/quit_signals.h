#pragma once
// Ctrl+C in the terminal (SIGINT) and `kill PID` (SIGTERM) close the application the way its own
// close command does, with its settings saved, instead of ending it where it stands.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace zerrin {

// While it lives, SIGINT and SIGTERM call `onQuit` on the thread that runs Qt's event loop; the
// signal handler itself only writes a byte to a pipe. One at a time per process; the destructor
// puts the default handling back.
class QuitSignals final {
 public:
  explicit QuitSignals(std::function<void()> onQuit);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> onQuit_;
};

}  // namespace zerrin
