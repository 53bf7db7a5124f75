/*
 * Writes a file through a temporary file beside the target, named from the target's name, the
 * process id and a counter. Create opens that file. WriteAt records any failed write in failed_.
 * Commit renames the file over the target, and the temporary file is unlinked when Commit fails or
 * when the writer is destroyed without Commit.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/path.h"

namespace zerrin {

std::optional<AtomicFileWriter> AtomicFileWriter::Create(std::u16string_view path) {
  // The atomic counter keeps names apart between threads of one process; the process id keeps
  // processes apart.
  static std::atomic<unsigned> counter{0};
  std::string target = PathToBytes(path);
  const std::size_t slash = target.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string temp = target.substr(0, nameStart) + "." + target.substr(nameStart) + "." + std::to_string(::getpid()) +
                     "_" + std::to_string(counter++) + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::nullopt;
  return AtomicFileWriter(fd, std::move(temp), std::move(target));
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : fd_(other.fd_), failed_(other.failed_), temp_(std::move(other.temp_)), target_(std::move(other.target_)) {
  // With -1 the moved-from destructor neither closes the descriptor nor unlinks the file now owned
  // here.
  other.fd_ = -1;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
}

bool AtomicFileWriter::WriteAt(std::uint64_t offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      failed_ = true;
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  return true;
}

bool AtomicFileWriter::Commit() {
  const int fd = fd_;
  // Clearing fd_ first makes the destructor do nothing afterwards, whether the rename succeeds or
  // not.
  fd_ = -1;
  const bool ok = ::close(fd) == 0 && !failed_ && std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) ::unlink(temp_.c_str());
  return ok;
}

}  // namespace zerrin
