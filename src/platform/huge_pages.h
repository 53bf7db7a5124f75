#pragma once
// Memory of megabytes written once from start to end costs a page fault every 4 KB; on huge
// pages it costs one every 2 MB.

#include <cstddef>

namespace zerrin {

// Advises the whole huge pages inside `bytes` at `data` onto huge pages; the kernel may decline.
void AdviseHugePages(const void* data, std::size_t bytes);

}  // namespace zerrin
