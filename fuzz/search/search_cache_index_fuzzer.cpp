// Arbitrary bytes as a search cache index and as a chapter record: never a crash, and an index
// that is taken writes back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "search/cache_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const auto index = zerrin::ParseCacheIndex(bytes)) {
    if (zerrin::SerializeCacheIndex(*index) != bytes) std::abort();
  }
  // The parser rejects almost everything for its hash; the body behind a valid hash must hold
  // up as well.
  std::string sealed = bytes;
  const std::uint64_t hash = zerrin::HashBytes(sealed);
  sealed.append(reinterpret_cast<const char*>(&hash), sizeof hash);
  if (const auto index = zerrin::ParseCacheIndex(sealed)) {
    if (zerrin::SerializeCacheIndex(*index) != sealed) std::abort();
  }
  if (const auto record = zerrin::DecodeChapterRecord(bytes)) {
    std::size_t units = 0;
    record->ForEach([&](std::u16string_view unit) { units += unit.size(); });
    if (units != record->text.size()) std::abort();
    // Written again, the units take the record's bytes but for the padding's contents.
    std::string again;
    zerrin::AppendChapterRecord(*record, again);
    const std::size_t filled = 4 + 4 * record->lengths.size() + 2 * record->text.size();
    if (again.size() != bytes.size() || again.compare(0, filled, bytes, 0, filled) != 0) std::abort();
  }
  return 0;
}
