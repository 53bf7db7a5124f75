/*
 * Holds the tables behind the command-line front end: the subcommands, the options given before
 * any command, and the group headings, plus the saved argv. Each Run function is declared here
 * with the CommandFn signature, so its address can fill the run field of a Command entry. Commands
 * and GlobalOptions build their vectors as function-local statics on the first call and hand out
 * references to that one copy, which lives until the program ends. CommandLine gives back whatever
 * KeepCommandLine stored, or null before KeepCommandLine has been called.
 */
#include "cli/commands.h"

namespace zerrin::cli {

// These declarations must match CommandFn exactly, in arguments and return type, or taking their
// addresses in the table below will not compile.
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

namespace {
// Only the pointer is kept, not the strings. It stays valid as long as the array passed to
// KeepCommandLine does, and main's argv lasts for the whole run.
char** g_commandLine = nullptr;
}  // namespace

// A later call replaces the stored pointer; nothing is copied or checked.
void KeepCommandLine(char** argv) { g_commandLine = argv; }
// Returns null until KeepCommandLine has run, so a caller must check before walking the array.
char** CommandLine() { return g_commandLine; }

// Add one entry per subcommand; keep them in alphabetical order (the help groups them).
const std::vector<Command>& Commands() {
  using enum CommandGroup;
  // The vector is built once, on the first call, and that initialisation is thread-safe since
  // C++11. The usage strings of gif and render hold several forms separated by "\n", one for each
  // command line they accept. The group field decides which heading each entry falls under.
  static const std::vector<Command> commands = {
      {"cat", Reading, "cat CHAPTER.xml", "Print a chapter's text, one paragraph a line.", &RunCat},
      {"convert", Library, "convert (t2s|s2t|s2tw|tw2s|s2hk|hk2s) PATH",
       "Convert a chapter file, or every chapter file under a folder, to the other script in place "
       "(t2s: traditional to simplified; s2t the other way; tw and hk for Taiwan's and Hong Kong's "
       "forms), keeping its marks.",
       &RunConvert},
      {"count", Reading, "count CHAPTER.xml", "Print a chapter's Han characters and all its characters.", &RunCount},
      {"epub", Export, "epub BOOK-FOLDER OUT.epub [--vertical]",
       "Write a book of the library as an EPUB 3 book, its chapters in the library's order; "
       "--vertical sets it in columns.",
       &RunEpub},
      {"gif", Export,
       "gif CHAPTER.xml OUT.gif [--frames N] [--vertical] [--pendant P] [--width W] [--height H]\n"
       "gif --folder DIR OUT.gif [--delay CS]",
       "Write the page's animation as a looping GIF (N frames; P, 1001 to 1221, hangs an animated "
       "picture on the page), or every picture of DIR as one frame each, shown for CS hundredths "
       "of a second.",
       &RunGif},
      {"html", Export, "html CHAPTER.xml [OUT.html] [--inline] [--whole]",
       "Write the coloured code page of a chapter (its first code block, or with --whole every "
       "paragraph) to OUT.html, by default code.html in the program folder. --inline puts the "
       "colours into the elements instead of a style sheet.",
       &RunHtml},
      {"import", Library, "import FILE.txt|FILE.epub... [--marker-a A] [--marker-b B] [--convert t2s|s2t|...]",
       "Import TXT novels or EPUB books into the library, one folder of chapter files per book "
       "(--convert changes the script first). A text under 20,000 characters is kept whole as "
       "one piece in 短篇/.",
       &RunImport},
      {"list", Library, "list [--paths] [FOLDER]",
       "List a library folder as the library page shows it, then the chapters of a book. FOLDER "
       "is taken in the library (the library itself by default). --paths prints each entry's "
       "full path instead, one a line, for cat, render and --open.",
       &RunList},
      {"pinyin", Reading, "pinyin TEXT", "Print the pinyin of a text.", &RunPinyin},
      {"publish", Network, "publish PATH --site URL --user NAME [--trust-server]",
       "Post a chapter (and the chapters after it) or a library folder to a blog over XML-RPC, its "
       "folders becoming categories. The password comes from ZERRIN_BLOG_PASSWORD or is asked on "
       "the terminal.",
       &RunPublish},
      {"render", Export,
       "render CHAPTER.xml OUT.png [--page N] [--vertical] [--width W] [--height H]\n"
       "render CHAPTER.xml --all DIR [--vertical] [--width W] [--height H]\n"
       "render --screen library [FOLDER] OUT.png\n"
       "render --screen contents BOOK-FOLDER OUT.png",
       "Draw a screen of the chapter page (the first, or the N-th) as the window shows it, every "
       "screen as DIR/0001.png, 0002.png ..., or the library page or a book's contents. The page "
       "is 1000 x 1050 unless given.",
       &RunRender},
      {"search", Library, "search TEXT [--kind word|acrostic|sentence|paragraph|articles] [--print] [FOLDER]",
       "Search the library (or FOLDER) and write the result files into its 0000_类别/ folder, or "
       "with --print print their lines.",
       &RunSearch},
      {"speak", Reading, "speak CHAPTER.xml --out FILE.wav [--voice NAME] [--rate N]",
       "Read a chapter aloud into a WAV file (the Mandarin voice unless named; N from -10 to 10).",
       &RunSpeak},
      {"update", Network, "update [--server URL] [--ca-file PEM] (--check | --install N)",
       "Fetch the update list and print the rows the update dialog offers, numbered, or install "
       "row N of the last check (row 0 prints the download page's address). The server is set in "
       "control/preSet.ini under [Update]; --server and --ca-file override it for one run.",
       &RunUpdate},
      {"xml", Reading, "xml CHAPTER.xml", "Print a chapter file's unscrambled XML.", &RunXml},
  };
  // The reference stays valid for the rest of the program, so callers may keep it rather than call
  // again.
  return commands;
}

const std::vector<GlobalOption>& GlobalOptions() {
  // This uses the same pattern as Commands: one static vector, filled on the first call and shared
  // by every caller.
  static const std::vector<GlobalOption> options = {
      {"--folder DIR",
       "Use DIR as the program folder (settings, pictures and the library); the environment "
       "variable ZERRIN_FOLDER does the same. Without either, the program folder is "
       "$XDG_DATA_HOME/zerrin (~/.local/share/zerrin), laid out from the program's template."},
      {"--open CHAPTER.xml", "Start the window with that chapter on the page (a .txt file is offered for import first)."},
      {"FILE", "A .txt or .epub file is offered for import, a chapter file opened, as with --open; "
               "with a window of the same program folder open, that window takes the file."},
      {"--tree FOLDER", "Start the window with FOLDER open in the library tree."},
      {"--version", "Print the version."},
      {"--help", "Print this help."},
  };
  return options;
}

const char* GroupTitle(CommandGroup group) {
  // The switch names all four groups and has no default, so a compiler warning can flag a group
  // added to CommandGroup without a title here.
  switch (group) {
    case CommandGroup::Library: return "Library";
    case CommandGroup::Reading: return "Reading";
    case CommandGroup::Export: return "Export";
    case CommandGroup::Network: return "Network";
  }
  // This is reached only for a value outside the four named ones, such as an integer cast to
  // CommandGroup; it yields an empty heading rather than a null pointer.
  return "";
}

}  // namespace zerrin::cli
