// peak_rss PROGRAM [ARGS...]: runs PROGRAM and prints its peak resident set in kilobytes to
// standard error as "peak-rss KB", exiting with its status. A process keeps the highest peak of
// every program it ran before an exec, so a measuring script cannot start the program itself
// (it would count its own interpreter); this small program forks a fresh child to exec it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: peak_rss PROGRAM [ARGS...]\n");
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0) return 2;
  std::fprintf(stderr, "peak-rss %ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
