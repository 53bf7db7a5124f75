/*
 * Serves slices of one regular file through pread on a descriptor held from Open until
 * destruction, so reads at any offset need no seek and share no file position. Size and Stamp
 * report what Open saw, even after the file changes.
 */
#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"
#include "platform/path.h"

namespace zerrin {

std::optional<FileBytes> FileBytes::Open(std::u16string_view path) {
  const int fd = ::open(PathToBytes(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // The stamp is in nanoseconds: 2 s and 5 ns give 2'000'000'005.
  return FileBytes(fd, static_cast<std::size_t>(info.st_size),
                   static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec);
}

FileBytes::~FileBytes() {
  if (fd_ >= 0) ::close(fd_);
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : fd_(other.fd_), size_(other.size_), modifiedNs_(other.modifiedNs_) {
  // Leaves the moved-from object without a descriptor, so its destructor closes nothing.
  other.fd_ = -1;
}

std::string_view FileBytes::Read(std::size_t offset, std::size_t length, std::string& buffer) {
  buffer.resize(length);
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd_, buffer.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // A result shorter than `length` tells the caller the slice stopped early; the view points
    // into `buffer` and lasts until `buffer` next changes.
    if (n <= 0) break;  // the end (the file shrank meanwhile) or a read error
    done += static_cast<std::size_t>(n);
  }
  return std::string_view(buffer).substr(0, done);
}

}  // namespace zerrin
