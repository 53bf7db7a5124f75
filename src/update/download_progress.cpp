/*
 * Turns byte counts into the update dialog's status text and progress bar position, with
 * FormatByteSize producing both sizes that ProgressView shows.
 */
#include "update/download_progress.h"

#include <cstdio>

#include "platform/wide_string.h"

namespace zerrin {

std::u16string FormatByteSize(std::uint64_t bytes) {
  if (bytes < 1024) return Format(u"%d bytes", static_cast<std::int64_t>(bytes));
  static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  // Hundredths of the unit, cut: integer arithmetic keeps "1023.99" from becoming "1024".
  std::uint64_t whole = bytes;
  std::uint64_t unitSize = 1;
  int unit = -1;
  // Divides by 1024 until the whole part is under 1024 or EB is reached; e.g. 1320 bytes leaves
  // whole 1, unitSize 1024, unit 0 (KB) and remainder 296, so hundredths is 296×100/1024 = 28,
  // giving "1.28 KB".
  while (whole >= 1024 && unit < 5) {
    whole /= 1024;
    unitSize *= 1024;
    ++unit;
  }
  const std::uint64_t remainder = bytes - whole * unitSize;
  const std::uint64_t hundredths = static_cast<std::uint64_t>(
      static_cast<unsigned __int128>(remainder) * 100 / unitSize);
  char text[32];
  // Fewer decimals as the whole part grows keep three digits; 1048575 bytes ends as whole 1023 in
  // KB, so it shows "1023 KB" rather than a rounded "1024 KB".
  if (whole >= 100) {
    std::snprintf(text, sizeof text, "%llu %s", static_cast<unsigned long long>(whole), kUnits[unit]);
  } else if (whole >= 10) {
    std::snprintf(text, sizeof text, "%llu.%llu %s", static_cast<unsigned long long>(whole),
                  static_cast<unsigned long long>(hundredths / 10), kUnits[unit]);
  } else {
    std::snprintf(text, sizeof text, "%llu.%02llu %s", static_cast<unsigned long long>(whole),
                  static_cast<unsigned long long>(hundredths), kUnits[unit]);
  }
  return Utf8ToWide(text);
}

DownloadProgressView ProgressView(std::uint64_t done, std::uint64_t total) {
  if (total == 0) return {Format(u"Downloaded %s (total size unknown)", FormatByteSize(done)), 0};
  // The 128-bit product keeps done×100 from overflowing; e.g. 512 of 2048 gives 25, and a done
  // past total is capped at 100.
  const std::uint64_t percent = static_cast<std::uint64_t>(static_cast<unsigned __int128>(done) * 100 / total);
  return {Format(u"Downloaded %s of %s", FormatByteSize(done), FormatByteSize(total)),
          static_cast<int>(percent > 100 ? 100 : percent)};
}

}  // namespace zerrin
