#pragma once
// A file read a slice at a time, for sliced decoding: only the slice being decoded is in memory.

#include <optional>
#include <string>
#include <string_view>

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
  std::string_view Read(std::size_t offset, std::size_t length, std::string& buffer) override;

 private:
  FileBytes(int fd, std::size_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  std::size_t size_ = 0;
};

}  // namespace zerrin
