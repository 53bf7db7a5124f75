// zerrin: starts the desktop application, or runs one subcommand of the library code without
// a window. Global options: --folder DIR (the program folder), --version, --help.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/run_desktop.h"
#include "cli/commands.h"
#include "platform/file_system.h"
#include "platform/runtime_folder.h"
#include "platform/wide_string.h"

#ifndef ZERRIN_VERSION
#define ZERRIN_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
  zerrin::EnsureRuntimeFolder();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string folder;
  if (const char* env = std::getenv("ZERRIN_FOLDER"); env && *env) folder = env;

  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    if (args[i] == "--folder") {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "zerrin: --folder needs a folder\n");
        return 2;
      }
      folder = args[++i];
    } else if (args[i] == "--version") {
      std::printf("zerrin %s\n", ZERRIN_VERSION);
      return 0;
    } else if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(zerrin::cli::HelpText().c_str(), stdout);
      return 0;
    } else {
      break;
    }
  }
  const std::u16string programFolder =
      folder.empty() ? zerrin::ExecutableFolder() : zerrin::AbsoluteFolder(zerrin::Utf8ToWide(folder));

  // No subcommand (or only desktop options such as --open): the window.
  if (i >= args.size() || args[i].rfind("--", 0) == 0) {
    std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return zerrin::RunDesktop(argv[0], rest, programFolder);
  }
  for (const auto& c : zerrin::cli::Commands()) {
    if (args[i] == c.name) {
      std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      return c.run(rest, programFolder);
    }
  }
  std::fprintf(stderr, "zerrin: unknown command '%s' (see zerrin --help)\n", args[i].c_str());
  return 2;
}
