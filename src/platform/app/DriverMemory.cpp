#include "platform/app/DriverMemory.h"

#include <sys/mman.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/ProcessMemory.h"

namespace hb {
namespace {

struct Range {
    std::uintptr_t start = 0;
    std::size_t length = 0;
};

/// True for a mapping of the LLVM shared library.
bool isCompilerLibrary(const std::string& path) {
    const auto slash = path.rfind('/');
    return path.compare(slash == std::string::npos ? 0 : slash + 1, 7, "libLLVM") == 0;
}

/// The compiler library's code: mapped executable and never writable, so every page is the file's own. Found afresh
/// each time, from /proc/self/maps (smaps would walk every page of the process: tens of milliseconds), since a driver
/// unloaded with its context and loaded again sits elsewhere.
std::vector<Range> compilerCode() {
    std::vector<Range> code;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string span, perms, offset, device, inode, path;
        if (!(fields >> span >> perms >> offset >> device >> inode) || perms.size() != 4) continue;
        std::getline(fields >> std::ws, path);
        if (perms != "r-xp" || !isCompilerLibrary(path)) continue;
        const auto dash = span.find('-');
        if (dash == std::string::npos) continue;
        Range r;
        r.start = std::stoull(span.substr(0, dash), nullptr, 16);
        r.length = std::stoull(span.substr(dash + 1), nullptr, 16) - r.start;
        code.push_back(r);
    }
    return code;
}

}  // namespace

std::size_t DriverMemory::release() {
    std::size_t released = 0;
    for (const Range& r : compilerCode())
        if (madvise(reinterpret_cast<void*>(r.start), r.length, MADV_DONTNEED) == 0) released += r.length;
    processMemory::returnFreePages();
    return released;
}

void DriverMemory::frameDrawn() {
    ++frames_;
    if (frames_ != kWarmUpFrames && (frames_ < kWarmUpFrames || (frames_ - kWarmUpFrames) % kReleaseInterval != 0)) return;
    finish();
    pending_ = std::async(std::launch::async, &DriverMemory::release);
}

}  // namespace hb
