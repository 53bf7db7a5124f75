#pragma once
// Unpacking a downloaded zip package safely: every entry is judged before anything is written,
// the archive is unpacked whole into a staging folder, and only then are its files moved into
// place. A refused or damaged archive leaves the installed files as they were.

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
};

struct PlannedEntry {
  std::size_t index = 0;      // in the archive
  std::u16string relative;    // safe "/"-separated path under the target folder
  bool directory = false;
};

// The entries to unpack, in archive order. Refused (naming the entry) when any entry has an
// unsafe name, is a symbolic link, or the declared sizes or the entry count exceed the limits.
Result<std::vector<PlannedEntry>> PlanUnpack(const std::vector<ZipEntry>& entries, const UnpackLimits& limits = {});

// Unpacks `archive` into `target`: judged with PlanUnpack, extracted under `staging` (an empty
// folder on the same file system), then moved into place, creating the folders it needs and
// replacing files of the same name. Damaged when an entry does not extract; WriteFailed when a
// name in `target` is taken by something of the other kind (a folder where a file goes) or a
// move fails.
Status UnpackPackage(const std::filesystem::path& archive, const std::filesystem::path& staging,
                     const std::filesystem::path& target, const UnpackLimits& limits = {});

}  // namespace zerrin
