#pragma once
// Shared by the fuzz targets that read files: a private folder for them, in memory where there is a tmpfs, since
// each input is a fresh file or two.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace hb::fuzz {

/// Makes a new folder "hb-fuzz-NAME-XXXXXX" and returns it; a run that cannot make one stops at once.
inline std::filesystem::path scratchFolder(std::string_view name) {
    std::error_code ec;
    const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / ("hb-fuzz-" + std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

}  // namespace hb::fuzz
