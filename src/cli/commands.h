#pragma once
// The subcommands of the command-line front end. Each lives in its own cmd_*.cpp file and is
// listed once in commands.cpp.

#include <string>
#include <vector>

namespace zerrin::cli {

// `args` are the words after the subcommand's name. Returns the exit status; errors go to
// stderr. The program folder is already set when a command runs.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
  const char* name;
  const char* usage;  // one line for `zerrin --help`
  CommandFn run;
};

const std::vector<Command>& Commands();

}  // namespace zerrin::cli
