#pragma once
// Single files beyond whole reads and writes: a file mapped read-only into memory for as long as
// its MappedFile lives, the size and modification time that tell whether a file changed, and
// removing a file.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zerrin {

// Removes the file at `path`; false when there was none or it could not be removed.
bool RemoveFile(std::u16string_view path);

// A file mapped read-only. The view stays valid while the object lives, even when the file is
// deleted or renamed over meanwhile (the mapping keeps the old contents).
class MappedFile final {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the regular file at `path`, all its pages at once (for reading it whole); nothing when
  // it cannot be opened or mapped. An empty file gives an empty view.
  static std::optional<MappedFile> Open(std::u16string_view path);

  std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

 private:
  MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
  void Release();

  void* data_ = nullptr;
  std::size_t size_ = 0;
};

struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // modification time, nanoseconds since 1970 (UTC)
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at `path` (links followed); nothing when there is none.
std::optional<FileStamp> StampFile(std::u16string_view path);

}  // namespace zerrin
