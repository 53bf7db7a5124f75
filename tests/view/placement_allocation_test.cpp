// Placement runs after every keystroke and must not allocate: the test binary counts every
// call of the global operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "chapter_builder.h"
#include "view/core/layout/page_layout.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The replacement new allocates with malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace zerrin {
namespace {

TEST(PlacementAllocationTest, PlacingAChapterAllocatesNothing) {
  for (bool vertical : {false, true}) {
    PageGeometry s;
    const long building = allocations.load();
    ChunkPtr root = testing::MakeRoot(s, vertical);
    for (int i = 0; i < 50; ++i) testing::AddParagraph(*root, {u"一二三四五六七八九十", u"abc", u"尾"});
    ASSERT_GT(allocations.load(), building) << "the counter sees the tree being built";
    const long before = allocations.load();
    PlaceTree(*root, s);
    MoveTree(*root, 90, 40, s);
    RecentreRoot(*root, s);
    EXPECT_EQ(allocations.load() - before, 0) << (vertical ? "vertical" : "horizontal");
  }
}

}  // namespace
}  // namespace zerrin
