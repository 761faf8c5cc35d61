#include "platform/core/UrlOpener.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace hb {
namespace {
bool recordingOn = false;
std::string last;
int count = 0;
std::string handler = "xdg-open";

/// The program's file: `program` itself when it names a path, else the first executable of that name on PATH.
std::string resolve(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        if (dir.empty()) continue;
        std::string candidate = std::string(dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

/// Starts `program address` detached (the grandchild is re-parented, so nothing is left to reap). Returns 0 when it
/// started, else the errno of the failed start.
int launch(const std::string& program, const std::string& address) {
    // Everything the children need is built before fork: after it only async-signal-safe calls are allowed.
    std::string file = resolve(program);
    if (file.empty()) return ENOENT;
    std::string arg1 = address;
    char* argv[] = {file.data(), arg1.data(), nullptr};

    // The grandchild reports a failed exec through this pipe; a successful exec closes it (close-on-exec).
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (child == 0) {
        close(report[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild < 0) {
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(1);
        }
        if (grandchild == 0) {
            execv(argv[0], argv);
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(127);
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}
}  // namespace

bool UrlOpener::acceptable(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.substr(0, scheme.size()) != scheme) return false;
    const std::string_view rest = address.substr(scheme.size());
    if (rest.empty() || rest.front() == '/') return false;
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool UrlOpener::open(std::string_view address) {
    if (!acceptable(address)) {
        Log::warning("Not opening '" + std::string(address) + "': only https addresses are opened");
        return false;
    }
    if (!recordingOn) {
        if (const int error = launch(handler, std::string(address))) {
            Log::warning("No handler for web addresses (" + handler + ": " + std::strerror(error) +
                              "); not opening " + std::string(address));
            return false;
        }
    }
    last.assign(address);
    ++count;
    return true;
}

void UrlOpener::setRecording(bool recording) { recordingOn = recording; }
bool UrlOpener::recording() { return recordingOn; }
const std::string& UrlOpener::lastOpened() { return last; }
int UrlOpener::openedCount() { return count; }

void UrlOpener::forget() {
    last.clear();
    count = 0;
}

void UrlOpener::setHandler(std::string program) { handler = std::move(program); }

}  // namespace hb
