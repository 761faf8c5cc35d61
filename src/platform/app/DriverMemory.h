#pragma once
#include <cstddef>
#include <cstdint>
#include <future>
#include <vector>

namespace hb {

/// Gives back what the GL driver needed only while it compiled shaders. Mesa's llvmpipe (and other Mesa drivers)
/// compiles each program's variants through LLVM on the first draws that use them; LLVM's code, some 45 MB of it,
/// then stays mapped in for nothing, and the compiles leave the heaps full of freed space. A few frames after set-up,
/// and now and then after that (a new draw state compiles again), both go back to the system. The code pages are
/// clean file pages: they are only unmapped, and the next compile maps them again from the page cache. The window
/// loop holds one for the life of its GL context: what it does is to the process, not to any GL object.
class DriverMemory {
public:
    /// Frames drawn before the first release: the first frames compile the variants the scene needs.
    static constexpr long kWarmUpFrames = 30;
    /// Frames between two later releases.
    static constexpr long kReleaseInterval = 1800;

    DriverMemory() = default;
    DriverMemory(const DriverMemory&) = delete;
    DriverMemory& operator=(const DriverMemory&) = delete;
    ~DriverMemory() { finish(); }

    /// Counts a drawn frame; on the frames the schedule names, starts a release on a worker thread (unmapping
    /// tens of megabytes takes milliseconds, a dropped frame on a slow machine).
    void frameDrawn();
    /// Waits for a release under way. Call before the GL context closes: closing may unload the driver, and its
    /// address range could be reused by the time the release gets to it.
    void finish() {
        if (pending_.valid()) pending_.wait();
    }
    /// Releases now, on this thread; returns the size of the compiler's code mappings let go.
    static std::size_t release();

private:
    long frames_ = 0;
    std::future<std::size_t> pending_;
};

}  // namespace hb
