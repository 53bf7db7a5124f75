// The text of `zerrin --help`, laid out from the tables in commands.cpp.

#include <algorithm>
#include <string>
#include <string_view>

#include "cli/commands.h"

namespace zerrin::cli {
namespace {

constexpr std::size_t kWidth = 80;
constexpr std::string_view kIndent = "      ";

// The screen columns of UTF-8 text: a character of three or more bytes (Han, full-width
// punctuation) takes two.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;
    columns += byte >= 0xE0 ? 2 : 1;
  }
  return columns;
}

// `text` wrapped at spaces into lines of at most kWidth columns, each starting with kIndent.
void AppendWrapped(std::string& out, std::string_view text) {
  std::string line(kIndent);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (line.size() > kIndent.size() && Columns(line) + 1 + Columns(word) > kWidth) {
      out += line + "\n";
      line = kIndent;
    }
    if (line.size() > kIndent.size()) line += ' ';
    line += word;
    start = end + 1;
  }
  out += line + "\n";
}

}  // namespace

std::string HelpText() {
  std::string out =
      "usage: zerrin [--folder DIR] [--open CHAPTER.xml | --tree FOLDER | FILE]\n"
      "       zerrin [--folder DIR] COMMAND [ARGS...]\n"
      "Without a command, zerrin starts the desktop application.\n\nOptions:\n";
  for (const GlobalOption& option : GlobalOptions()) {
    out += std::string("  ") + option.usage + "\n";
    AppendWrapped(out, option.description);
  }
  for (const CommandGroup group :
       {CommandGroup::Library, CommandGroup::Reading, CommandGroup::Export, CommandGroup::Network}) {
    out += std::string("\n") + GroupTitle(group) + " commands:\n";
    for (const Command& command : Commands()) {
      if (command.group != group) continue;
      std::string_view forms = command.usage;
      for (std::size_t end; !forms.empty(); forms.remove_prefix(end == forms.size() ? end : end + 1)) {
        end = std::min(forms.find('\n'), forms.size());
        out += "  zerrin " + std::string(forms.substr(0, end)) + "\n";
      }
      AppendWrapped(out, command.description);
    }
  }
  return out;
}

}  // namespace zerrin::cli
