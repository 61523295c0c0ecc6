// The heap kept from frame to frame: a large block freed at the top of the
// heap stays there for the next frame instead of going back to the kernel.
#include "app/frame_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator answers, not glibc's
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(FrameHeap, FreedFrameMemoryStaysInTheHeapForTheNextFrame) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "only glibc's heap is set up";
#else
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator has no glibc heap";
  keepFrameHeap();
  // A frame's worth of blocks the size the renderer takes (a few MiB each):
  // glibc by default maps blocks this large on their own and unmaps them
  // when freed, or trims them off the top of the heap.
  constexpr std::size_t kBlock = 6u << 20;
  for (int frame = 0; frame < 3; ++frame) {
    void* blocks[4];
    for (void*& b : blocks) {
      b = std::malloc(kBlock);
      ASSERT_NE(b, nullptr);
      std::memset(b, frame + 1, kBlock);  // touched, as a frame's data is
    }
    const struct mallinfo2 held = mallinfo2();
    EXPECT_GE(held.uordblks, 4 * kBlock) << "frame " << frame << ": the blocks come from the heap, not from mappings";
    EXPECT_LT(held.hblkhd, kBlock) << "frame " << frame;
    for (void* b : blocks) std::free(b);
    const struct mallinfo2 after = mallinfo2();
    EXPECT_GE(after.arena, held.uordblks) << "frame " << frame << ": the freed blocks stay in the heap";
  }
#endif
}

}  // namespace
