#pragma once
// The local file system with faults on demand: reads, or writes (writing a file, making
// folders, removing, renaming), of paths containing a chosen text fail as a full or
// read-only disk would, and touch nothing. Everything else passes through.
// Usable from any thread; set the faults before handing the object to a worker.

#include <mutex>
#include <string>

#include "platform/file_system_port.h"

namespace zerrin::test {

class FaultyFileSystem final : public FileSystem {
 public:
  Result<std::string> ReadFile(std::u16string_view path) override;
  Status WriteFile(std::u16string_view path, std::string_view bytes) override;
  std::vector<FolderEntry> ListFolder(std::u16string_view folder) override;
  bool FileExists(std::u16string_view path) override;
  bool FolderExists(std::u16string_view path) override;
  Status CreateFolderPath(std::u16string_view path) override;
  Status RemoveFile(std::u16string_view path) override;
  Status Rename(std::u16string_view from, std::u16string_view to) override;

  // An empty text turns the fault off.
  void FailReadsContaining(std::u16string text);
  void FailWritesContaining(std::u16string text);

 private:
  bool ReadFails(std::u16string_view path) const;
  bool WriteFails(std::u16string_view path) const;

  LocalFileSystem local_;
  mutable std::mutex mutex_;
  std::u16string failReads_;
  std::u16string failWrites_;
};

}  // namespace zerrin::test
