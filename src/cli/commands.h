#pragma once
// The subcommands of the command-line front end. Each lives in its own cmd_*.cpp file and is
// listed once in commands.cpp.

#include <string>
#include <vector>

#include "platform/result.h"

namespace zerrin::cli {

// `args` are the words after the subcommand's name; `programFolder` (ending with "/") is the
// folder of settings, pictures and the library. Returns the exit status; errors go to stderr.
using CommandFn = int (*)(const std::vector<std::string>& args, const std::u16string& programFolder);

struct Command {
  const char* name;
  const char* usage;  // one line for `zerrin --help`
  CommandFn run;
};

const std::vector<Command>& Commands();

// Prints why the chapter file `name` could not be read and returns the exit status 1.
int ReportChapterError(const Error& error, const std::string& name);
// The exit status of a command that did its work on what could be read of a chapter: 1, with
// the reason on standard error, when the chapter's file is damaged (only part of it was read);
// else 0.
int DamagedChapterStatus(bool damaged, const std::string& name);

}  // namespace zerrin::cli
