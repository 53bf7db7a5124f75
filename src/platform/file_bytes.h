#pragma once
// A file read a slice at a time, for sliced decoding: only the slice being decoded is in memory.

#include <optional>
#include <string>
#include <string_view>

#include "platform/mapped_file.h"
#include "platform/sliced_decode.h"

namespace zerrin {

class FileBytes final : public ByteSource {
 public:
  // The regular file at `path`, open for reading; nothing when it cannot be opened.
  static std::optional<FileBytes> Open(std::u16string_view path);
  ~FileBytes() override;
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&&) = delete;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // The size when the file was opened.
  std::size_t Size() const override { return size_; }
  // Size and modification time when the file was opened.
  FileStamp Stamp() const { return FileStamp{size_, modifiedNs_}; }
  std::string_view Read(std::size_t offset, std::size_t length, std::string& buffer) override;

 private:
  FileBytes(int fd, std::size_t size, std::int64_t modifiedNs) : fd_(fd), size_(size), modifiedNs_(modifiedNs) {}
  int fd_ = -1;
  std::size_t size_ = 0;
  std::int64_t modifiedNs_ = 0;
};

}  // namespace zerrin
