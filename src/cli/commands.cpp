#include "cli/commands.h"

namespace zerrin::cli {

int RunCat(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_cat.cpp
int RunHtml(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_html.cpp
int RunImport(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_import.cpp
int RunList(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_list.cpp
int RunRender(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_render.cpp
int RunXml(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_xml.cpp

// Add one line per subcommand; keep them in alphabetical order.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"cat", "cat CHAPTER.xml    print a chapter's text, one paragraph a line", &RunCat},
      {"html", "html CHAPTER.xml [OUT.html] [--inline] [--whole]    write the coloured code page (default: code.html)", &RunHtml},
      {"import", "import FILE.txt... [--marker-a A] [--marker-b B]    import TXT files into the library", &RunImport},
      {"list", "list [FOLDER]    list a library folder (default: the library root)", &RunList},
      {"render", "render CHAPTER.xml (OUT.png [--page N] | --all DIR) [--vertical] [--width W] [--height H]    draw the page's screens as PNGs", &RunRender},
      {"xml", "xml CHAPTER.xml    print a chapter file's unscrambled XML", &RunXml},
  };
  return commands;
}

}  // namespace zerrin::cli
