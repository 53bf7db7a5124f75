// The front end `zerrin` links no part of the desktop: the window and the commands that draw or
// read the application's settings (epub, gif, render, update) run in `zerrin-desktop`, which
// links everything. The front end hands it the command line unchanged by exec, so the process
// (its id, its standard streams, its exit status) stays the same one the caller started, and
// what a library command like search or import loads stays small.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/run_desktop.h"
#include "cli/commands.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace zerrin::cli {
namespace {

int ExecDesktop() {
  char** argv = CommandLine();
  const std::string program = PathToBytes(JoinPath(ExecutableFolder(), u"zerrin-desktop"));
  ::execv(program.c_str(), argv);
  std::fprintf(stderr, "zerrin: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace

int RunEpub(const std::vector<std::string>&, const std::u16string&) { return ExecDesktop(); }
int RunGif(const std::vector<std::string>&, const std::u16string&) { return ExecDesktop(); }
int RunRender(const std::vector<std::string>&, const std::u16string&) { return ExecDesktop(); }
int RunUpdate(const std::vector<std::string>&, const std::u16string&) { return ExecDesktop(); }

}  // namespace zerrin::cli

namespace zerrin {

int RunDesktop(const char*, const std::vector<std::string>&, const std::u16string&) { return cli::ExecDesktop(); }

}  // namespace zerrin
