#pragma once
// Files and folders as the logic sees them: paths are wide strings with "/" separators.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path.h"

namespace zerrin {

// Lossless both ways for any name on disk (platform/path.h).
std::filesystem::path ToPath(std::u16string_view path);
std::u16string FromPath(const std::filesystem::path& path);

// The folder of the running executable, ending with "/": the program folder unless the user
// names another.
std::u16string ExecutableFolder();
// `folder` made absolute, ending with "/".
std::u16string AbsoluteFolder(std::u16string_view folder);

// Creates every missing folder of `path` that ends just before a separator, shortest first;
// the part after the last separator is not created. Returns false when one could not be made.
bool CreateFolderPath(std::u16string_view path);

bool FileExists(std::u16string_view path);
bool FolderExists(std::u16string_view path);

struct FolderEntry {
  std::u16string name;
  bool isFolder = false;
};
// The entries of a folder (no "." or ".."), ordered with NameLess. Missing folder: empty.
std::vector<FolderEntry> ListFolderSorted(std::u16string_view folder);

// Whole-file reads and writes. A write goes to a temporary file beside the target that is then
// renamed over it, so a failure or a crash leaves the old file as it was.
std::optional<std::string> ReadFileBytes(std::u16string_view path);
bool WriteFileAtomic(std::u16string_view path, std::string_view bytes);

// Removes the temporary files that whole-file writes of crashed or killed processes left in
// `folder` (hidden names ending in ".tmp") once they are older than `age`: no write takes that
// long, so a younger one may still be another process's write in progress. Returns how many
// were removed.
int RemoveStaleTemporaries(std::u16string_view folder, std::chrono::seconds age);

}  // namespace zerrin
