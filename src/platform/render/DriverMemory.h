#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hb {

/// Gives back what the GL driver needed only while it compiled shaders. Mesa's llvmpipe (and other Mesa drivers)
/// compiles each program's variants through LLVM on the first draws that use them; LLVM's code, some 45 MB of it,
/// then stays mapped in for nothing, and the compiles leave the heaps full of freed space. A few frames after set-up,
/// and now and then after that (a new draw state compiles again), both go back to the system. The code pages are
/// clean file pages: they are only unmapped, and the next compile maps them again from the page cache.
class DriverMemory {
public:
    /// Frames drawn before the first release: the first frames compile the variants the scene needs.
    static constexpr long kWarmUpFrames = 30;
    /// Frames between two later releases.
    static constexpr long kReleaseInterval = 1800;

    /// Counts a drawn frame and releases on the frames the schedule names.
    void frameDrawn();
    /// Releases now; returns the size of the compiler's code mappings let go.
    std::size_t release();

private:
    struct Range {
        std::uintptr_t start = 0;
        std::size_t length = 0;
    };
    /// The compiler library's read-only mappings that were never written to.
    static std::vector<Range> compilerCode();

    long frames_ = 0;
};

}  // namespace hb
