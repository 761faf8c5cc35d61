// The painted-material cache: any bytes as the cache file, read as a launch does (here for two materials of 8 x 8,
// so that a whole file is small enough for the fuzzer to reach), and every level of what it took checked for size.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>


#include "FuzzFolder.h"
#include "platform/render/MaterialCache.h"

namespace {

const std::filesystem::path& file() {
    static const std::filesystem::path made = hb::fuzz::scratchFolder("materials") / "materials.bin";
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(file(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto read = hb::materialCache::read(file(), "fuzz", 8, 2);
    if (!read) return 0;
    if (read->albedo.size() != 2 || read->normalGloss.size() != 2) std::abort();
    for (const auto* chains : {&read->albedo, &read->normalGloss})
        for (const auto& chain : *chains)
            for (const auto& level : chain.levels)
                if (level.pixels.size() != static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) * 4) std::abort();
    return 0;
}
