// The sizes and the status text the update dialog shows while downloading.

#include "update/download_progress.h"

#include <gtest/gtest.h>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

TEST(FormatByteSize, ThreeSignificantDigitsCutInUnitsOf1024) {
  const std::pair<std::uint64_t, const char16_t*> cases[] = {
      {0, u"0 bytes"},          {1023, u"1023 bytes"},        {1024, u"1.00 KB"},
      {1535, u"1.49 KB"},       {1536, u"1.50 KB"},           {10 * 1024 + 1023, u"10.9 KB"},
      {1023 * 1024, u"1023 KB"}, {1024 * 1024 - 1, u"1023 KB"}, {5ull << 20, u"5.00 MB"},
      {(3ull << 30) / 2, u"1.50 GB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatByteSize(bytes), text) << bytes;
}

// 1024 of 4096 gives 25 percent; a total of 0 means the size is unknown, so the text drops the
// "of" part and the percent is 0.
TEST(ProgressView, KnownAndUnknownTotal) {
  const DownloadProgressView known = ProgressView(1024, 4096);
  EXPECT_EQ(known.text, u"Downloaded 1.00 KB of 4.00 KB");
  EXPECT_EQ(known.percent, 25);
  const DownloadProgressView unknown = ProgressView(512, 0);
  EXPECT_EQ(unknown.text, u"Downloaded 512 bytes (total size unknown)");
  EXPECT_EQ(unknown.percent, 0);
  // Sizes past 2^57 do not overflow the percentage.
  EXPECT_EQ(ProgressView(1ull << 62, 1ull << 63).percent, 50);
}

}  // namespace
}  // namespace zerrin
