/*
 * Maps whole regular files read-only, stamps files by size and modification time, and removes
 * files. Open hands an mmap'd region to a MappedFile, which then alone unmaps it: a move leaves
 * its source empty, and Release runs both on destruction and before a move-assignment takes over
 * another mapping.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/file_system.h"
#include "platform/path.h"

namespace zerrin {

bool RemoveFile(std::u16string_view path) {
  std::error_code ec;
  // remove returns false without an error when nothing existed, so a missing file and a failed
  // removal both give false.
  return std::filesystem::remove(ToPath(path), ec) && !ec;
}

MappedFile::~MappedFile() { Release(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void MappedFile::Release() {
  if (data_) ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

std::optional<MappedFile> MappedFile::Open(std::u16string_view path) {
  const int fd = ::open(ToPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // mmap refuses a zero length, so an empty file gets the default, empty object instead of a
  // mapping.
  if (st.st_size == 0) {
    ::close(fd);
    return MappedFile();
  }
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  // Populated at once: a mapped file is read whole, and one call maps its pages cheaper than a
  // page fault each.
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);  // the mapping keeps the file
  if (data == MAP_FAILED) return std::nullopt;
  return MappedFile(data, size);
}

std::optional<FileStamp> StampFile(std::u16string_view path) {
  struct stat st {};
  if (::stat(PathToBytes(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileStamp stamp;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  // Seconds and nanoseconds fold into one count: 5 s and 250 ns give 5'000'000'250.
  stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return stamp;
}

}  // namespace zerrin
