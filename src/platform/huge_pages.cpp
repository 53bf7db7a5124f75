/*
 * Rounds the range inward to whole 2 MB pages before advising.
 */
#include "platform/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace zerrin {

void AdviseHugePages(const void* data, std::size_t bytes) {
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  // Data at 0x1000 with 5 MB gives begin 0x200000 and end 0x400000, so one huge page is advised.
  const std::uintptr_t begin = (at + kHuge - 1) & ~(kHuge - 1), end = (at + bytes) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace zerrin
