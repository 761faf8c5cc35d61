/*
 * Renames a store file, then its SQLite companions, to a time-stamped name in the same folder. A
 * candidate name must be free for the whole set before the main file claims it with a rename that
 * refuses to replace. The companions then follow under the same new base name, so SQLite can still
 * pair them with it.
 */
#include "platform/store/StoreQuarantine.h"

#include <cerrno>
#include <cstdio>  // renameat2
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace hb {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.native() + suffix);
}

std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool taken(const std::filesystem::path& candidate) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling symlink also counts as taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return true;
    for (const char* companion : kCompanions) {
        if (std::filesystem::exists(std::filesystem::symlink_status(withSuffix(candidate, companion), ec))) return true;
    }
    return false;
}

// 0 on success, else errno. Never replaces `to`, even if someone creates it between our check and the move.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL leads to the fallback below; other errors, EEXIST included, go straight to the
    // caller.
    if (errno != EINVAL) return errno;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing name just the same.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    // If unlink fails, the file keeps both names and the caller gets the error.
    return unlink(from.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::variant<std::filesystem::path, std::string> StoreQuarantine::moveAside(const std::filesystem::path& file) {
    const std::string base = file.native() + ".corrupt-" + stamp();
    // Attempt 1 tries the bare stamp, attempt 2 adds "-2", and the last, 999, adds "-999".
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const auto candidate = std::filesystem::path(attempt == 1 ? base : base + "-" + std::to_string(attempt));
        if (taken(candidate)) continue;
        const int error = renameNoReplace(file, candidate);
        // The name was claimed after taken() looked, so the next number is tried.
        if (error == EEXIST) continue;
        if (error != 0) return "cannot rename it: " + std::string(std::strerror(error));
        for (const char* companion : kCompanions) {
            const auto from = withSuffix(file, companion);
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
            const int companionError = renameNoReplace(from, withSuffix(candidate, companion));
            // The main file is not moved back here, so the text names where it went.
            if (companionError != 0) {
                return "moved it to " + candidate.string() + " but cannot move " + from.string() + ": " +
                       std::strerror(companionError);
            }
        }
        return candidate;
    }
    return std::string("no free name next to it");
}

}  // namespace hb
