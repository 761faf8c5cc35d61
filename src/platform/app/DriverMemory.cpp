#include "platform/app/DriverMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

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

/// Bytes of `code` in this process's memory: the present bit (63) of each page's entry in /proc/self/pagemap.
/// (mincore would not do: for a file's pages it tells whether the page cache holds them, mapped here or not.)
/// Unreadable, all of it counts.
std::size_t residentBytes(const std::vector<Range>& code) {
    std::size_t all = 0;
    for (const Range& r : code) all += r.length;
    const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return all;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::size_t resident = 0;
    std::vector<std::uint64_t> entries;
    for (const Range& r : code) {
        entries.resize(r.length / page);
        const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(std::uint64_t));
        if (::pread(fd, entries.data(), static_cast<std::size_t>(bytes), static_cast<off_t>(r.start / page * sizeof(std::uint64_t))) != bytes) {
            resident = all;
            break;
        }
        for (const std::uint64_t e : entries) resident += (e >> 63) != 0 ? page : 0;
    }
    ::close(fd);
    return resident;
}

}  // namespace

std::size_t DriverMemory::compilerResident() { return residentBytes(compilerCode()); }

std::size_t DriverMemory::releaseIfCompiled() { return compilerResident() >= kReleaseAt ? release() : 0; }

std::size_t DriverMemory::release() {
    std::size_t released = 0;
    for (const Range& r : compilerCode())
        if (madvise(reinterpret_cast<void*>(r.start), r.length, MADV_DONTNEED) == 0) released += r.length;
    processMemory::returnFreePages();
    return released;
}

void DriverMemory::frameDrawn() {
    ++frames_;
    if (frames_ < kWarmUpFrames || (frames_ - kWarmUpFrames) % kCheckInterval != 0) return;
    finish();
    pending_ = std::async(std::launch::async, frames_ == kWarmUpFrames ? &DriverMemory::release : &DriverMemory::releaseIfCompiled);
}

}  // namespace hb
