// Blocks of 128 KB and more must keep going back to the system when freed, even after a far bigger block was freed
// (glibc would otherwise raise its line to that size and keep later blocks in its heap).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/ProcessMemory.h"

#ifdef __GLIBC__
#include <malloc.h>

namespace hb::test {
namespace {

// Under a sanitizer its own allocator stands in for glibc's, whose thresholds this is about.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kGlibcMalloc = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kGlibcMalloc = false;
#else
constexpr bool kGlibcMalloc = true;
#endif
#else
constexpr bool kGlibcMalloc = true;
#endif

/// A block malloc can't leave out: written and read through a volatile pointer.
char* touchedBlock(std::size_t bytes) {
    auto* block = static_cast<char*>(std::malloc(bytes));
    volatile char* v = block;
    v[0] = 1;
    v[bytes - 1] = v[0];
    return block;
}

TEST(ProcessMemory, a_big_block_freed_after_a_bigger_one_still_goes_back_to_the_system) {
    if (!kGlibcMalloc) GTEST_SKIP() << "a sanitizer's allocator in place of glibc's";
    processMemory::keepBigBlocksReturnable();
    std::free(touchedBlock(std::size_t(16) << 20));  // a navmesh build's worth, freed
    const auto mappedBefore = mallinfo2().hblks;
    char* block = touchedBlock(std::size_t(1) << 20);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1) << "1 MB mapped on its own";
    std::free(block);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore) << "and unmapped when freed";
}

}  // namespace
}  // namespace hb::test
#endif
