#pragma once

namespace hb {

/// How this process's allocator holds memory. glibc gives every thread that allocates its own heap, up to eight per
/// core; the GL driver's rasteriser threads and the painting workers each keep one with freed space in it.
namespace processMemory {
/// Caps the allocator at two heaps: the main thread's and one the other threads share. Call first in main, before
/// any thread starts.
void limitHeaps();
/// Keeps blocks of 128 KB and more mapped on their own, so they go back to the system when freed. By default glibc
/// raises that line after the first big block is freed (a navmesh build frees megabytes) and from then on keeps every
/// later freed block in its heap: a level loaded that way stays megabytes bigger for as long as it is played. Call
/// first in main.
void keepBigBlocksReturnable();
/// Hands the free pages of every heap back to the system.
void returnFreePages();
}  // namespace processMemory

}  // namespace hb
