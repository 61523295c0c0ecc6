// The heap kept from frame to frame (app/frame_heap.h).
#include "app/frame_heap.h"

#include <cstdlib>  // defines __GLIBC__ under glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepFrameHeap() {
#if defined(__GLIBC__)
  // Fixed thresholds also end glibc's own adjustment of them: the mapping
  // threshold at glibc's largest adaptive value, so large blocks are reused
  // as they would be once it had adapted, and a trim only beyond twice that.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}
