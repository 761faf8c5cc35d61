#pragma once
// Shared by the fuzz targets that read files: a private folder for them, in memory where there is a tmpfs, since
// each input is a fresh file or two.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>

namespace hb::fuzz {

/// The folders a run made, removed with what is in them when it ends (its time is up, its inputs are done). A run
/// that crashed ends without it: tools/fuzz.sh puts each run's folders in one of its own and removes that.
struct ScratchFolders {
    ScratchFolders() = default;
    ScratchFolders(const ScratchFolders&) = delete;
    ScratchFolders& operator=(const ScratchFolders&) = delete;
    ~ScratchFolders() {
        std::error_code ec;
        for (const auto& folder : made) std::filesystem::remove_all(folder, ec);
    }
    std::vector<std::filesystem::path> made;
};

/// Makes a new folder "hb-fuzz-NAME-XXXXXX" (under $HB_FUZZ_SCRATCH when set) and returns it; a run that cannot make
/// one stops at once.
inline std::filesystem::path scratchFolder(std::string_view name) {
    static ScratchFolders folders;
    std::error_code ec;
    const char* given = std::getenv("HB_FUZZ_SCRATCH");
    const auto base = given && *given                                     ? std::filesystem::path(given)
                      : std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                        : std::filesystem::temp_directory_path();
    std::string pattern = (base / ("hb-fuzz-" + std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    folders.made.emplace_back(pattern);
    return pattern;
}

}  // namespace hb::fuzz
