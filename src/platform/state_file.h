#pragma once
// Files the program keeps its own state in and writes back at exit (the settings, the colours).
// Such a file is read only up to a sane size; one that cannot be read is not overwritten with
// defaults but kept beside itself under a dated name, and the user is told where it went.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace zerrin {

// A state file larger than this is damaged: no setting needs more.
inline constexpr std::uint64_t kMaxStateFileBytes = 1u << 20;

struct StateFileBytes {
  enum class Kind { Missing, Read, TooLarge };
  Kind kind = Kind::Missing;
  std::string bytes;  // when Read
};

// Reads `path` whole when it is at most kMaxStateFileBytes long; a larger file is not read.
// An unreadable file counts as missing.
StateFileBytes ReadStateFile(std::u16string_view path);

// Renames `path` to "PATH.damaged-YYYYMMDD-HHMMSS" (local time of `when`; "-2", "-3" ... added
// when that name is taken). The new path, or WriteFailed with the file left where it was.
Result<std::u16string> SetDamagedFileAside(std::u16string_view path, std::time_t when);

// What the user is told once a damaged file `what` ("设置文件") was set aside as `keptAs`.
std::u16string DamagedFileMessage(std::u16string_view what, std::u16string_view keptAs);

}  // namespace zerrin
