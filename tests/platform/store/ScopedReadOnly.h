#pragma once

#include <filesystem>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hb::test {

/// Makes a file or folder unwritable for one scope, even for root: the immutable flag where we may set it
/// (root), else the write permission bits (other users). active() tells whether either took effect.
class ScopedReadOnly {
public:
    explicit ScopedReadOnly(const std::filesystem::path& path) : path_(path) {
        struct stat info{};
        if (stat(path.c_str(), &info) != 0) return;
        mode_ = info.st_mode & 07777;
        immutable_ = setImmutable(true);
        if (!immutable_) chmod(path.c_str(), mode_ & ~0222);
    }
    ~ScopedReadOnly() {
        if (immutable_) setImmutable(false);
        chmod(path_.c_str(), mode_);
    }
    ScopedReadOnly(const ScopedReadOnly&) = delete;
    ScopedReadOnly& operator=(const ScopedReadOnly&) = delete;

    bool active() const { return access(path_.c_str(), W_OK) != 0; }

private:
    bool setImmutable(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path path_;
    mode_t mode_ = 0;
    bool immutable_ = false;
};

}  // namespace hb::test
