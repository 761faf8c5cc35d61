#include "platform/core/ProcessMemory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace hb::processMemory {

void limitHeaps() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
#endif
}

void keepBigBlocksReturnable() {
#ifdef __GLIBC__
    // Setting either fixes both where they are: glibc's defaults, no longer moved.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

void returnFreePages() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace hb::processMemory
