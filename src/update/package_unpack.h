#pragma once
// Unpacking a downloaded zip package safely: every entry is judged before anything is written,
// the archive is unpacked whole into a staging folder, and only then are its files moved into
// place. A refused or damaged archive leaves the installed files as they were.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/zip_archive.h"

namespace zerrin {

struct UnpackLimits {
  std::uint64_t maxUnpackedBytes = 512ull << 20;  // sum of the entries' declared sizes
  std::size_t maxEntries = 20'000;
  // Waits before each file moves into place: only for tests that stop the process mid-move.
  std::chrono::milliseconds movePause{0};
};

struct PlannedEntry {
  std::size_t index = 0;      // in the archive
  std::u16string relative;    // safe "/"-separated path under the target folder
  bool directory = false;
};

// The entries to unpack, in archive order. Refused (naming the entry) when any entry has an
// unsafe name, is a symbolic link, would replace a protected file (ProtectedTarget; `folder` is
// where the archive unpacks, relative to the program folder, "" for the program folder itself),
// or the declared sizes or the entry count exceed the limits.
Result<std::vector<PlannedEntry>> PlanUnpack(const std::vector<ZipEntry>& entries, const UnpackLimits& limits = {},
                                             std::u16string_view folder = {});

// Unpacks `archive` into `target`: judged with PlanUnpack, extracted under `staging` (a folder on
// the same file system, see package_move.h), then moved into place whole (MoveIntoPlace),
// creating the folders it needs and replacing files of the same name. Damaged when an entry does
// not extract; WriteFailed when a name in `target` is taken by something of the other kind (a
// folder where a file goes) or a move fails.
Status UnpackPackage(const std::filesystem::path& archive, const std::filesystem::path& staging,
                     const std::filesystem::path& target, const UnpackLimits& limits = {},
                     std::u16string_view folder = {});

}  // namespace zerrin
