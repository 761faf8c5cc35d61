/*
 * Prefers the environment over the password database, and passes over a relative path from either
 * source.
 */
#include "platform/core/HomeFolder.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace hb {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && std::filesystem::path(home).is_absolute()) return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 when no entry matches, so `found` is tested as well.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
        std::filesystem::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    return {};
}

}  // namespace hb
