/*
 * Finds the game's assets and its per-user folders, trying environment variables before the
 * fallbacks. The three per-user lookups share one helper, while the assets lookup tests candidate
 * folders on disk. Nothing here creates a folder.
 */
#include "platform/app/Paths.h"

#include <cstdlib>

#include "platform/core/HomeFolder.h"
#include <system_error>

namespace hb {
namespace {

// The XDG rule: a relative value is ignored, as if unset.
std::filesystem::path xdg(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && *v && std::filesystem::path(v).is_absolute()) {
        return std::filesystem::path(v) / "housebreak";
    }
    const std::filesystem::path home = homeFolder();
    // Joined onto an empty home, the fallback would become a relative path such as
    // .local/state/housebreak, under the working directory.
    if (home.empty()) return {};
    return home / fallback / "housebreak";
}

std::filesystem::path executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path assetsDirFor(const std::filesystem::path& executableFolder) {
    const auto up = executableFolder.parent_path();
    std::error_code ec;
    // Folds the ".." by text alone: /usr/bin with ../share/housebreak gives /usr/share/housebreak.
    const auto installed = (executableFolder / HB_INSTALLED_ASSETS).lexically_normal();
    // Order decides when several folders qualify. With the error code, a candidate that cannot be
    // examined counts as absent instead of throwing.
    for (const auto& candidate : {executableFolder / "assets", installed, up / "assets"})
        if (std::filesystem::exists(candidate / "build.json", ec)) return candidate;
    return HB_SOURCE_ASSETS;
}

std::filesystem::path assetsDir() {
    if (const char* v = std::getenv("HOUSEBREAK_ASSETS"); v && *v) return v;
    return assetsDirFor(executableDir());
}

std::filesystem::path stateDir() { return xdg("XDG_STATE_HOME", ".local/state"); }
std::filesystem::path configDir() { return xdg("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path cacheDir() { return xdg("XDG_CACHE_HOME", ".cache"); }

}  // namespace hb
