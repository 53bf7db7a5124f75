#pragma once
// Runs the built `zerrin` executable as a user would, from the command-line tests.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zerrin::test {

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs zerrin with `args` (already quoted for the shell), with the shell assignments
// `environment` before it. Standard error is folded into the output, or dropped when
// `withErrors` is false.
inline Outcome Zerrin(const std::string& args, bool withErrors = true, const std::string& environment = {}) {
  Outcome run;
  const std::string command = environment + " '" + ZERRIN_EXECUTABLE + "' " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace zerrin::test
