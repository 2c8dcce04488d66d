#include "engine/core/memory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void keepLargeBlocksInOwnPages(size_t bytes) {
#if defined(__GLIBC__)
  // Setting it at all fixes it: glibc stops moving it.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
#else
  (void)bytes;
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
