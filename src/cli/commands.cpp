#include "cli/commands.h"

namespace zerrin::cli {

int RunCat(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_cat.cpp
int RunConvert(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_convert.cpp
int RunCount(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_count.cpp
int RunSpeak(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_speak.cpp
int RunEpub(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_epub.cpp
int RunGif(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_gif.cpp
int RunHtml(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_html.cpp
int RunImport(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_import.cpp
int RunList(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_list.cpp
int RunPinyin(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_pinyin.cpp
int RunPublish(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_publish.cpp
int RunRender(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_render.cpp
int RunSearch(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_search.cpp
int RunUpdate(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_update.cpp
int RunXml(const std::vector<std::string>& args, const std::u16string& programFolder);  // cmd_xml.cpp

// Add one line per subcommand; keep them in alphabetical order.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"cat", "cat CHAPTER.xml    print a chapter's text, one paragraph a line", &RunCat},
      {"convert", "convert (t2s|s2t|s2tw|tw2s|s2hk|hk2s) PATH    convert a chapter file or a folder's chapters to another script in place", &RunConvert},
      {"count", "count CHAPTER.xml    print a chapter's Han characters and all its characters", &RunCount},
      {"epub", "epub BOOK-FOLDER OUT.epub [--vertical]    write a book of the library as an EPUB 3 book", &RunEpub},
      {"gif", "gif CHAPTER.xml OUT.gif [--frames N] [--vertical] [--pendant P] | gif --folder DIR OUT.gif [--delay CS]    the page's animation, or a folder's pictures, as a looping GIF", &RunGif},
      {"html", "html CHAPTER.xml [OUT.html] [--inline] [--whole]    write the coloured code page (default: code.html)", &RunHtml},
      {"import", "import FILE.txt... [--marker-a A] [--marker-b B] [--convert t2s|s2t|...]    import TXT files into the library", &RunImport},
      {"list", "list [FOLDER]    list a library folder (default: the library root)", &RunList},
      {"pinyin", "pinyin TEXT    print the pinyin of a text", &RunPinyin},
      {"publish", "publish PATH --site URL --user NAME [--trust-server]    publish a chapter (and those after it) or a library folder to a blog", &RunPublish},
      {"render", "render CHAPTER.xml (OUT.png [--page N] | --all DIR) [--vertical] [--width W] [--height H]    draw the page's screens as PNGs", &RunRender},
      {"search", "search TEXT [--kind word|acrostic|sentence|paragraph|articles] [--print] [FOLDER]    search a library folder and write the result files", &RunSearch},
      {"speak", "speak CHAPTER.xml --out FILE.wav [--voice NAME] [--rate N]    read a chapter aloud into a WAV file", &RunSpeak},
      {"update", "update [--server URL] [--ca-file PEM] (--check | --install N)    list the updates the server offers, or install row N of the last check", &RunUpdate},
      {"xml", "xml CHAPTER.xml    print a chapter file's unscrambled XML", &RunXml},
  };
  return commands;
}

}  // namespace zerrin::cli
