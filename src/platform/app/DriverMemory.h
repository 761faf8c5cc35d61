#pragma once
#include <cstddef>
#include <cstdint>
#include <future>
#include <vector>

namespace hb {

/// Gives back what the GL driver needed only while it compiled shaders. Mesa's llvmpipe (and other Mesa drivers)
/// compiles each program's variants through LLVM on the first draws that use them; LLVM's code, some 45 MB of it,
/// then stays mapped in for nothing, and the compiles leave the heaps full of freed space. A few frames after set-up
/// both go back to the system, and again whenever a later compile (a new draw state, the baked light taken up
/// after its bake) has brought the compiler's code back in. The code pages are clean file pages: they are only
/// unmapped, and the next compile maps them again from the page cache. The window loop holds one for the life of
/// its GL context: what it does is to the process, not to any GL object.
class DriverMemory {
public:
    /// Frames drawn before the first release: the first frames compile the variants the scene needs.
    static constexpr long kWarmUpFrames = 30;
    /// Frames between two looks at whether compiles brought the compiler's code back.
    static constexpr long kCheckInterval = 30;
    /// Compiler code in memory that is worth a release.
    static constexpr std::size_t kReleaseAt = 1 << 20;

    DriverMemory() = default;
    DriverMemory(const DriverMemory&) = delete;
    DriverMemory& operator=(const DriverMemory&) = delete;
    ~DriverMemory() { finish(); }

    /// Counts a drawn frame; on the frames the schedule names, starts a release (or a look whether one is due) on
    /// a worker thread (unmapping tens of megabytes takes milliseconds, a dropped frame on a slow machine).
    void frameDrawn();
    /// Waits for a release under way. Call before the GL context closes: closing may unload the driver, and its
    /// address range could be reused by the time the release gets to it.
    void finish() {
        if (pending_.valid()) pending_.wait();
    }
    /// Releases now, on this thread; returns the size of the compiler's code mappings let go.
    static std::size_t release();
    /// Releases now if at least kReleaseAt of the compiler's code is in memory; returns what release() did, or 0.
    static std::size_t releaseIfCompiled();
    /// Bytes of the compiler's code this process has in memory.
    static std::size_t compilerResident();

private:
    long frames_ = 0;
    std::future<std::size_t> pending_;
};

}  // namespace hb
