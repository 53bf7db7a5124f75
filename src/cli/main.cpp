// zerrin and zerrin-desktop: start the desktop application, or run one subcommand of the library
// code without a window. Global options: --folder DIR (the program folder), --version, --help.
// In the front end `zerrin`, the window and the drawing commands hand over to zerrin-desktop
// (see desktop_forward.cpp).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/run_desktop.h"
#include "cli/commands.h"
#include "platform/file_system.h"
#include "platform/program_folder.h"
#include "platform/path.h"
#include "platform/runtime_folder.h"
#include "platform/wide_string.h"

#ifndef ZERRIN_VERSION
#define ZERRIN_VERSION "0.0.0"
#endif

namespace {

// The user's program folder laid out from the program's template before a command uses it.
// False (said on stderr) when there is no folder to work in.
bool PrepareUserFolder(const std::u16string& programFolder) {
  const zerrin::Status seeded =
      zerrin::SeedProgramFolder(zerrin::TemplateFolder(zerrin::ExecutableFolder()), programFolder);
  if (!seeded) std::fprintf(stderr, "zerrin: %s\n", zerrin::WideToUtf8(seeded.error().message).c_str());
  return zerrin::FolderExists(zerrin::JoinPath(programFolder, u"control"));
}

}  // namespace

int main(int argc, char** argv) {
  zerrin::cli::KeepCommandLine(argv);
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
  // The program folder: the one given, else the user's own (never the executable's folder, so a
  // rebuild or an upgrade leaves the library alone), laid out from the template when used.
  const bool given = !folder.empty();
  const std::u16string programFolder =
      given ? zerrin::AbsoluteFolder(zerrin::PathFromBytes(folder))
            : zerrin::UserProgramFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (programFolder.empty()) {
    std::fprintf(stderr, "zerrin: no home folder to keep the library in (HOME is not set); use --folder DIR\n");
    return 1;
  }
  auto run = [&](auto&& body) { return given || PrepareUserFolder(programFolder) ? body() : 1; };

  // No subcommand (or only desktop options such as --open): the window.
  if (i >= args.size() || args[i].rfind("--", 0) == 0) {
    std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return run([&] { return zerrin::RunDesktop(argv[0], rest, programFolder); });
  }
  for (const auto& c : zerrin::cli::Commands()) {
    if (args[i] == c.name) {
      std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      return run([&] { return c.run(rest, programFolder); });
    }
  }
  // A file (what the desktop entry passes): opened in the window as --open does.
  if (i + 1 == args.size() && zerrin::FileExists(zerrin::PathFromBytes(args[i]))) {
    const std::vector<std::string> open{"--open", args[i]};
    return run([&] { return zerrin::RunDesktop(argv[0], open, programFolder); });
  }
  if (args[i].find('/') != std::string::npos || args[i].find('.') != std::string::npos) {
    std::fprintf(stderr, "zerrin: no such file: %s\n", args[i].c_str());
    return 1;
  }
  std::fprintf(stderr, "zerrin: unknown command '%s' (see zerrin --help)\n", args[i].c_str());
  return 2;
}
