#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace hb::test {

/// Runs `body` in a child process as an ordinary user, so file permissions hold as they do for a player: as root
/// the child first hands `folder` to "nobody" and becomes that user. Returns the child's exit code (-1: killed,
/// or it could not drop root) and fills `stderrText` with what it wrote there.
inline int runAsNormalUser(const std::filesystem::path& folder, const std::function<int()>& body,
                           std::string& stderrText) {
    constexpr uid_t kNobody = 65534;
    int errors[2];
    if (pipe(errors) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(errors[0]);
        dup2(errors[1], STDERR_FILENO);
        if (geteuid() == 0) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
                if (chown(entry.path().c_str(), kNobody, kNobody) != 0) _exit(125);
            }
            if (chown(folder.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                _exit(125);
            }
        }
        _exit(body());
    }
    close(errors[1]);
    stderrText.clear();
    char buffer[512];
    for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) stderrText.append(buffer, static_cast<std::size_t>(n));
    close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hb::test
