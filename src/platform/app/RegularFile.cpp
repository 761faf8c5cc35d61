/*
 * Reads a small file whole without ever hanging on what sits at its path, and finds the real file
 * behind a symlink. Both functions report trouble through their result: a status with a reason, or
 * the path they were given.
 */
#include "platform/app/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hb {

FileText readRegularFile(const std::filesystem::path& file) {
    FileText result;
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here forever, before its
    // type could be checked.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // The status is still Missing, its default, so an absent file carries no reason.
        if (errno == ENOENT) return result;
        result.status = FileText::Status::Failed;
        result.reason = std::strerror(errno);
        return result;
    }
    struct stat info{};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = FileText::Status::NotARegularFile;
        result.reason = S_ISDIR(info.st_mode) ? "a folder" : S_ISFIFO(info.st_mode) ? "a pipe" : "not a regular file";
        ::close(fd);
        return result;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            result.text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            result.status = FileText::Status::Read;
            break;
        } else if (errno != EINTR) {
            result.status = FileText::Status::Failed;
            result.reason = std::strerror(errno);
            // A read that fails midway drops the part already gathered; an interrupted one (EINTR)
            // just goes round again.
            result.text.clear();
            break;
        }
    }
    ::close(fd);
    return result;
}

std::filesystem::path followLinks(const std::filesystem::path& file) {
    std::filesystem::path at = file;
    // As many hops as the kernel allows before it calls a chain a loop.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(at, ec)) return at;
        const auto target = std::filesystem::read_symlink(at, ec);
        if (ec) return file;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return file;
}

}  // namespace hb
