// zerrin epub BOOK-FOLDER OUT.epub [--vertical]: writes a book of the library as an EPUB 3 book in
// the reader's face and colours (from the program folder's settings).

#include <cstdio>
#include <string>
#include <vector>

#include "app/settings.h"
#include "cli/commands.h"
#include "codecolour/colour_file.h"
#include "library/epub_export.h"
#include "platform/profile_file.h"
#include "platform/wide_string.h"

namespace zerrin::cli {

int RunEpub(const std::vector<std::string>& args, const std::u16string& programFolder) {
  std::vector<std::string> paths;
  EpubLook look;
  for (const std::string& arg : args) {
    if (arg == "--vertical") {
      look.vertical = true;
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) {
    std::fprintf(stderr, "usage: zerrin epub BOOK-FOLDER OUT.epub [--vertical]\n");
    return 2;
  }
  Settings settings;
  if (const ProfileFile file(SettingsPath(programFolder)); file.exists()) ReadViewSettings(file, settings);
  ColourState colours;
  LoadColourFile(ColourFilePath(programFolder), colours);
  look.face = settings.text.face;
  look.text = colours.current.Text;
  look.background = colours.current.Bg;

  const Result<int> written = WriteEpub(Utf8ToWide(paths[0]), Utf8ToWide(paths[1]), look);
  if (!written) {
    std::fprintf(stderr, "zerrin epub: %s\n", WideToUtf8(written.error().message).c_str());
    return 1;
  }
  std::printf("%s: %d chapters written\n", paths[1].c_str(), *written);
  return 0;
}

}  // namespace zerrin::cli
