#pragma once
// Whole-file reading of a bzip2-compressed file (the Unihan tables ship compressed).

#include <optional>
#include <string>

namespace zerrin::assets {

// The decompressed bytes, or nothing when the file is missing or not valid bzip2 data.
std::optional<std::string> ReadBzip2File(const std::string& path);

}  // namespace zerrin::assets
