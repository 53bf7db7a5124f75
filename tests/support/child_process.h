#pragma once
// Programs a test starts: servers that run beside the test and tools that run to the end.
// Arguments go to the program as they are (no shell), found through PATH.

#include <sys/types.h>

#include <string>
#include <vector>

namespace zerrin::test {

// Runs while the object lives; the destructor stops it (SIGTERM, then SIGKILL after a
// second) and reaps it. Throws std::system_error when the program cannot be started.
class ChildProcess final {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False once the program has ended on its own.
  bool Running();
  // Ends the process as a crash would (SIGKILL): it tidies nothing up.
  void Crash();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// Runs the program to its end with its output discarded. Its exit status, or -1 when it could
// not start or was killed by a signal.
int RunProgram(const std::vector<std::string>& argv);

}  // namespace zerrin::test
