#pragma once
// A file that appears at its path whole or not at all: its bytes go to a hidden temporary file
// beside the path (".<name>.<pid>_<n>.tmp", never taken for the path's kind of file), renamed
// over the path by Commit. Dropped without Commit, the temporary file is removed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zerrin {

class AtomicFileWriter final {
 public:
  // Nothing when the temporary file cannot be created.
  static std::optional<AtomicFileWriter> Create(std::u16string_view path);
  ~AtomicFileWriter();
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&&) = delete;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Writes `bytes` at `offset`. Several threads may write at once where their pieces do not
  // overlap. False when the write failed; Commit then fails too.
  bool WriteAt(std::uint64_t offset, std::string_view bytes);
  // Closes the file and renames it over the path; false, with the temporary file removed, when
  // anything failed. No fsync: the rename already guarantees that readers see the old or the new
  // file whole after a process crash, and syncing every chapter of a large import would dominate
  // its time.
  bool Commit();

 private:
  AtomicFileWriter(int fd, std::string temp, std::string target)
      : fd_(fd), temp_(std::move(temp)), target_(std::move(target)) {}
  int fd_ = -1;
  bool failed_ = false;
  std::string temp_, target_;  // as bytes for the system calls
};

}  // namespace zerrin
