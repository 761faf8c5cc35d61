#include "platform/render/DriverMemory.h"

#include <sys/mman.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ProcessMemory.h"

namespace hb {
namespace {

/// True for a mapping of the LLVM shared library.
bool isCompilerLibrary(const std::string& path) {
    const auto slash = path.rfind('/');
    return path.compare(slash == std::string::npos ? 0 : slash + 1, 7, "libLLVM") == 0;
}

}  // namespace

std::vector<DriverMemory::Range> DriverMemory::compilerCode() {
    std::vector<Range> code;
    // Only read-only mappings never written to: dropping a page copied on write would lose what was written.
    std::ifstream smaps("/proc/self/smaps");
    std::string line, path;
    Range current;
    bool candidate = false;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string span, perms, offset, device, inode;
        if (fields >> span >> perms >> offset >> device >> inode && span.find('-') != std::string::npos && perms.size() == 4) {
            std::getline(fields >> std::ws, path);
            const auto dash = span.find('-');
            current.start = std::stoull(span.substr(0, dash), nullptr, 16);
            current.length = std::stoull(span.substr(dash + 1), nullptr, 16) - current.start;
            candidate = perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p' && isCompilerLibrary(path);
            continue;
        }
        if (candidate && line.rfind("Anonymous:", 0) == 0 && std::stoul(line.substr(10)) == 0) code.push_back(current);
    }
    return code;
}

std::size_t DriverMemory::release() {
    // Found afresh each time: a driver unloaded with its context and loaded again sits elsewhere.
    std::size_t released = 0;
    for (const Range& r : compilerCode())
        if (madvise(reinterpret_cast<void*>(r.start), r.length, MADV_DONTNEED) == 0) released += r.length;
    processMemory::returnFreePages();
    return released;
}

void DriverMemory::frameDrawn() {
    ++frames_;
    if (frames_ != kWarmUpFrames && (frames_ < kWarmUpFrames || (frames_ - kWarmUpFrames) % kReleaseInterval != 0)) return;
    const std::size_t code = release();
    if (code > 0) Log::debug("render: let go of the shader compiler's code (" + std::to_string(code >> 20) + " MB mapped)");
}

}  // namespace hb
