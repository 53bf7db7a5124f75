#pragma once
// The file operations the logic needs, behind an interface so tests can make them fail on
// demand. LocalFileSystem is the real one (the free functions of file_system.h); tests wrap it
// in a fake that refuses chosen paths.
//
// Paths are "/"-separated wide strings. Every member may be called from any thread; what two
// threads writing one file at once end up with is the last rename's content.

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/result.h"

namespace zerrin {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // NotFound when there is no such file, Unreadable when it cannot be read.
  virtual Result<std::string> ReadFile(std::u16string_view path) = 0;
  // Whole and atomic: on any failure (WriteFailed) the old file is left as it was.
  virtual Status WriteFile(std::u16string_view path, std::string_view bytes) = 0;
  // Entries ordered with NameLess; a missing folder is empty.
  virtual std::vector<FolderEntry> ListFolder(std::u16string_view folder) = 0;
  virtual bool FileExists(std::u16string_view path) = 0;
  virtual bool FolderExists(std::u16string_view path) = 0;
  // Every missing folder before the last separator, as CreateFolderPath does.
  virtual Status CreateFolderPath(std::u16string_view path) = 0;
  // NotFound when there is no such file; a folder is not removed (Refused).
  virtual Status RemoveFile(std::u16string_view path) = 0;
  // Replaces an existing file at `to`; both must be on one file system.
  virtual Status Rename(std::u16string_view from, std::u16string_view to) = 0;
  // Removes an empty folder: NotFound when there is none, WriteFailed when it still holds
  // entries or cannot be removed.
  virtual Status RemoveEmptyFolder(std::u16string_view path);
};

class LocalFileSystem final : public FileSystem {
 public:
  Result<std::string> ReadFile(std::u16string_view path) override;
  Status WriteFile(std::u16string_view path, std::string_view bytes) override;
  std::vector<FolderEntry> ListFolder(std::u16string_view folder) override;
  bool FileExists(std::u16string_view path) override;
  bool FolderExists(std::u16string_view path) override;
  Status CreateFolderPath(std::u16string_view path) override;
  Status RemoveFile(std::u16string_view path) override;
  Status Rename(std::u16string_view from, std::u16string_view to) override;
};

}  // namespace zerrin
