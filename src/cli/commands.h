#pragma once
// The subcommands of the command-line front end. Each lives in its own cmd_*.cpp file and is
// listed once in commands.cpp, with the usage and description that `zerrin --help` prints (and
// the manual page is made from).

#include <string>
#include <vector>

#include "platform/result.h"

namespace zerrin::cli {

// `args` are the words after the subcommand's name; `programFolder` (ending with "/") is the
// folder of settings, pictures and the library. Returns the exit status; errors go to stderr.
using CommandFn = int (*)(const std::vector<std::string>& args, const std::u16string& programFolder);

// The headings the commands are listed under, in this order.
enum class CommandGroup { Library, Reading, Export, Network };

struct Command {
  const char* name;
  CommandGroup group;
  const char* usage;        // the command line after "zerrin"; one line per form, "\n" between
  const char* description;  // what it does, in sentences; the help wraps it
  CommandFn run;
};

const std::vector<Command>& Commands();

// The command line the process was started with, kept by main for the front end, which hands
// it on unchanged to the desktop program.
void KeepCommandLine(char** argv);
char** CommandLine();

// An option of zerrin itself, given before any command.
struct GlobalOption {
  const char* usage;
  const char* description;
};

const std::vector<GlobalOption>& GlobalOptions();

// The heading of a group, e.g. "Library".
const char* GroupTitle(CommandGroup group);

// The whole text of `zerrin --help`: usage, options, then the commands by group, each form of
// a command on one line and its description wrapped and indented below it.
std::string HelpText();

// Prints why the chapter file `name` could not be read and returns the exit status 1.
int ReportChapterError(const Error& error, const std::string& name);
// The exit status of a command that did its work on what could be read of a chapter: 1, with
// the reason on standard error, when the chapter's file is damaged (only part of it was read);
// else 0.
int DamagedChapterStatus(bool damaged, const std::string& name);

}  // namespace zerrin::cli
