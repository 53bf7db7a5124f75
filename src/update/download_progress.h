#pragma once
// What the update dialog shows while a package downloads: a status text with human-readable
// sizes and the progress bar's position.

#include <cstdint>
#include <string>

namespace zerrin {

// "532 bytes", "1.29 KB", "12.3 MB", "123 MB", "1.20 GB": three significant digits, cut rather
// than rounded, in units of 1024.
std::u16string FormatByteSize(std::uint64_t bytes);

struct DownloadProgressView {
  std::u16string text;  // "Downloaded %s of %s", or "Downloaded %s (total size unknown)"
  int percent = 0;      // done × 100 / total; 0 while the total is unknown
};

DownloadProgressView ProgressView(std::uint64_t done, std::uint64_t total);

}  // namespace zerrin
