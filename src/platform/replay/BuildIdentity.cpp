/*
 * Names the running build by joining the version text to a hash of the executable's bytes, worked
 * out on the first call and kept for the life of the process.
 */
#include "platform/replay/BuildIdentity.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace hb {
namespace {

/// FNV-1a over 8-byte words: a few milliseconds for the whole executable.
std::uint64_t hashOfFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::uint64_t h = 14695981039346656037ull;
    std::vector<char> block(1 << 16);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        // The last read comes up short and ends the loop, but its bytes still count, so the length
        // is taken from gcount.
        const auto got = static_cast<std::size_t>(in.gcount());
        std::size_t i = 0;
        // A full block is a multiple of 8 bytes, so the byte loop below handles just the file's
        // tail.
        for (; i + 8 <= got; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, block.data() + i, 8);
            h ^= word;
            h *= 1099511628211ull;
        }
        for (; i < got; ++i) {
            h ^= static_cast<unsigned char>(block[i]);
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace

const std::string& buildIdentity() {
    static const std::string identity = [] {
        // Sixteen hex digits and the closing zero.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hashOfFile("/proc/self/exe")));
        return std::string("housebreak " HB_VERSION " ") + hex;
    }();
    return identity;
}

}  // namespace hb
