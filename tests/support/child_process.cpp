/*
 * Starts programs with posix_spawnp and keeps track of their end. Spawn builds the argument list,
 * can send the program's output to /dev/null, and throws when the program cannot start.
 * ChildProcess keeps the pid and a reaped flag that Running, Crash and the destructor share, so
 * the child is waited for exactly once. RunProgram blocks until its program exits.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

extern char** environ;

namespace zerrin::test {
namespace {

pid_t Spawn(const std::vector<std::string>& argv, bool quiet) {
  std::vector<char*> args;
  // posix_spawnp takes non-const char pointers, so the strings of `argv` are passed as they are;
  // they stay valid while `argv` lives through the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  // args[0] is looked up through PATH, and the child gets this process's environment.
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  // The actions are released before any throw, so they are freed on success and on failure.
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::system_error(error, std::generic_category(), "posix_spawnp " + argv[0]);
  return pid;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv) : pid_(Spawn(argv, false)) {}

ChildProcess::~ChildProcess() {
  if (reaped_) return;
  ::kill(pid_, SIGTERM);
  // One hundred tries of 10 ms give the program about a second to end after SIGTERM before
  // SIGKILL.
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

void ChildProcess::Crash() {
  if (reaped_) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  // Marked so that the destructor sends no signal to a pid that has already been reaped and may
  // have been reused.
  reaped_ = true;
}

bool ChildProcess::Running() {
  // With WNOHANG, waitpid returns 0 while the child runs. A match means it has ended and has just
  // been reaped, so later calls do not wait for it again.
  if (!reaped_ && ::waitpid(pid_, nullptr, WNOHANG) == pid_) reaped_ = true;
  return !reaped_;
}

int RunProgram(const std::vector<std::string>& argv) {
  pid_t pid = -1;
  try {
    pid = Spawn(argv, true);
  } catch (const std::system_error&) {
    return -1;
  }
  int status = 0;
  // A wait interrupted by a signal is retried; any other error gives -1.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zerrin::test
