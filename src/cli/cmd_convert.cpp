// zerrin convert CONVERSION PATH: converts a chapter file, or every chapter file of a folder
// and its sub-folders, to another script in place (t2s, s2t, s2tw, tw2s, s2hk, hk2s). Each file
// is written atomically and keeps its markup; a file that fails stays as it was.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "document/script_conversion.h"
#include "platform/file_system.h"
#include "platform/opencc_converter.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin::cli {
namespace {

bool IsChapterFileName(std::u16string_view name) {
  return name.size() > 4 && name.substr(name.size() - 4) == u".xml" && name.front() != u'.';
}

void CollectChapterFiles(const std::u16string& folder, std::vector<std::u16string>& files) {
  for (const FolderEntry& entry : ListFolderSorted(folder)) {
    if (entry.name.empty() || entry.name.front() == u'.') continue;  // staging folders, temporaries
    const std::u16string path = JoinPath(folder, entry.name);
    if (entry.isFolder) {
      CollectChapterFiles(path, files);
    } else if (IsChapterFileName(entry.name)) {
      files.push_back(path);
    }
  }
}

}  // namespace

int RunConvert(const std::vector<std::string>& args, const std::u16string& /*programFolder*/) {
  if (args.size() != 2 || !IsScriptConversion(args[0])) {
    std::fprintf(stderr, "usage: zerrin convert (t2s|s2t|s2tw|tw2s|s2hk|hk2s) CHAPTER.xml|FOLDER\n");
    return 2;
  }
  Result<std::unique_ptr<ScriptConverter>> converter = OpenScriptConverter(args[0]);
  if (!converter) {
    std::fprintf(stderr, "zerrin convert: %s\n", WideToUtf8(converter.error().message).c_str());
    return 1;
  }
  const std::u16string path = Utf8ToWide(args[1]);
  std::vector<std::u16string> files;
  if (FolderExists(path)) {
    CollectChapterFiles(std::u16string(WithoutTrailingSeparator(path)), files);
  } else if (FileExists(path)) {
    files.push_back(path);
  } else {
    std::fprintf(stderr, "zerrin convert: cannot find '%s'\n", args[1].c_str());
    return 1;
  }

  int status = 0, written = 0, characters = 0;
  for (const std::u16string& file : files) {
    const Result<int> changed = ConvertChapterFile(file, **converter);
    if (!changed) {
      const std::string name = PathToBytes(file);
      if (changed.error().code == ErrorCode::WriteFailed || changed.error().code == ErrorCode::OutOfMemory) {
        std::fprintf(stderr, "zerrin convert: cannot write '%s'\n", name.c_str());
      } else {
        ReportChapterError(changed.error(), name);
      }
      status = 1;
      continue;
    }
    if (*changed > 0) ++written;
    characters += *changed;
  }
  std::printf("%zu chapter files read, %d converted, %d characters changed\n", files.size(), written, characters);
  return status;
}

}  // namespace zerrin::cli
