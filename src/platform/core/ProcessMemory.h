#pragma once

namespace hb {

/// How this process's allocator holds memory. glibc gives every thread that allocates its own heap, up to eight per
/// core; the GL driver's rasteriser threads and the painting workers each keep one with freed space in it.
namespace processMemory {
/// Caps the allocator at two heaps: the main thread's and one the other threads share. Call first in main, before
/// any thread starts.
void limitHeaps();
/// Hands the free pages of every heap back to the system.
void returnFreePages();
}  // namespace processMemory

}  // namespace hb
