/*
 * Reads and writes files through raw descriptors, each checked with fstat after opening, so the
 * check and the later use concern the same file. Whole-file reads go through openToRead and
 * readSome into a buffer that grows under a limit. Replacements are built under a temporary name:
 * the constructor opens it, write() fills it, and commit() flushes, closes and renames, in that
 * order. The first failure is remembered, turns later writes into no-ops and surfaces in commit().
 * The remaining helpers resolve links, identify files, and name and prune cache files.
 */
#include "platform/core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hb {
namespace {

const char* kindOf(mode_t mode) {
    return S_ISDIR(mode) ? "a folder" : S_ISFIFO(mode) ? "a pipe" : S_ISSOCK(mode) ? "a socket" : "not a regular file";
}

}  // namespace

RegularFile RegularFile::openToRead(const std::filesystem::path& file, FileText::Status& status, std::string& reason) {
    // Non-blocking: opening a FIFO for reading never waits for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A symlink whose target is gone also gives ENOENT, so it counts as Missing.
        status = errno == ENOENT ? FileText::Status::Missing : FileText::Status::Failed;
        reason = std::strerror(errno);
        return {};
    }
    // Zeroed so that kindOf has a defined mode to look at if fstat itself fails.
    struct stat info{};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        status = FileText::Status::NotARegularFile;
        reason = kindOf(info.st_mode);
        ::close(fd);
        return {};
    }
    // Reads of a regular file never block; the flag goes so that none reports EAGAIN.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    status = FileText::Status::Read;
    return RegularFile(fd, static_cast<std::uint64_t>(info.st_size));
}

// The source gives up its descriptor, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // Without this test a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        other.fd_ = -1;
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

long RegularFile::readSome(void* into, std::size_t bytes) {
    for (;;) {
        const ssize_t n = ::read(fd_, into, bytes);
        // EINTR means a signal came before any data, so the read is tried again; any other error
        // returns with errno intact.
        if (n >= 0 || errno != EINTR) return static_cast<long>(n);
    }
}

bool RegularFile::read(void* into, std::size_t bytes) {
    auto* at = static_cast<char*>(into);
    // One read may deliver less than asked for, so this goes on until the count is met. On false,
    // part of the buffer may already be filled and the file position has moved.
    while (bytes > 0) {
        const long n = readSome(at, bytes);
        if (n <= 0) return false;
        at += n;
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

bool RegularFile::atEnd() {
    char probe;
    // Takes a byte from the file when there is one, so ask only after the last read. A read error
    // gives false, not the end.
    return readSome(&probe, 1) == 0;
}

FileText readRegularFile(const std::filesystem::path& file, std::size_t limit) {
    FileText result;
    RegularFile in = RegularFile::openToRead(file, result.status, result.reason);
    if (!in) return result;
    const auto tooBig = [&] {
        result.status = FileText::Status::TooBig;
        result.reason = "bigger than the " + std::to_string(limit) + " bytes such a file may have";
        result.text.clear();
        return result;
    };
    if (in.size() > limit) return tooBig();
    // The size is only a hint (a file in /proc says 0, a growing one more): read to the end, never past the limit.
    result.text.resize(static_cast<std::size_t>(in.size()));
    std::size_t have = 0;
    for (;;) {
        // Growing stops at one byte past the limit: with a limit of 100 and a reported size of 0
        // the buffer becomes 101 bytes. Exactly 100 bytes still leave room for the read that
        // returns 0 at the end, while a 101st proves the file too big.
        if (have == result.text.size()) result.text.resize(std::min(limit + 1, have + 65536));
        const long n = in.readSome(result.text.data() + have, result.text.size() - have);
        if (n < 0) {
            result.status = FileText::Status::Failed;
            result.reason = std::string("it could not be read to its end (") + std::strerror(errno) + ")";
            result.text.clear();
            return result;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
        if (have > limit) return tooBig();
    }
    // Cuts off the unused tail of the last growth.
    result.text.resize(have);
    result.status = FileText::Status::Read;
    return result;
}

std::FILE* openRegularToAppend(const std::filesystem::path& file, bool truncate, std::string& reason) {
    // With O_NONBLOCK, opening a FIFO that has no reader fails at once instead of waiting for one.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (truncate ? O_TRUNC : 0), 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    struct stat info{};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = kindOf(info.st_mode);
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    std::FILE* stream = ::fdopen(fd, "a");
    if (!stream) {
        reason = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

FileReplacement::FileReplacement(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) {
        error_ = "there is no folder to keep it in";
        return;
    }
    temp_ = file_;
    // For process 1234, "save.dat" is written as "save.dat.new-1234". Staying in the same folder
    // keeps the rename within one file system. Replacements of the same file within one process
    // must not overlap, as they share this name.
    temp_ += ".new-" + std::to_string(::getpid());
    std::error_code ec;
    // The error is not looked at: if the folder could not be made, the open below fails and
    // reports it.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // O_NOFOLLOW and O_NONBLOCK: whatever another program left under the temporary name is neither followed nor waited on.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
        error_ = "could not create " + temp_.string() + " (" + std::strerror(errno) + ")";
        return;
    }
    struct stat info{};
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = temp_.string() + " is " + kindOf(info.st_mode);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::fail(const std::string& what) {
    // Keeps the first cause; later failures tend to be its consequences.
    if (error_.empty()) error_ = "could not write " + temp_.string() + " (" + what + ")";
}

void FileReplacement::write(const void* data, std::size_t bytes) {
    if (fd_ < 0 || !error_.empty()) return;
    const auto* at = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t n = ::write(fd_, at, bytes);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(std::strerror(errno));
            return;
        }
        at += n;
        bytes -= static_cast<std::size_t>(n);
    }
}

bool FileReplacement::commit(std::string& error) {
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (fd_ >= 0 && error_.empty() && ::fsync(fd_) != 0) fail(std::strerror(errno));
    if (fd_ >= 0) {
        if (::close(fd_) != 0) fail(std::strerror(errno));
        // Cleared even when close failed, so discard() can't close a number that may since belong
        // to another file.
        fd_ = -1;
    }
    if (error_.empty() && std::rename(temp_.c_str(), file_.c_str()) != 0)
        error_ = "could not replace " + file_.string() + " (" + std::strerror(errno) + ")";
    if (!error_.empty()) {
        error = error_;
        discard();
        return false;
    }
    // The temporary name no longer exists; clearing it leaves the destructor nothing to remove.
    temp_.clear();
    return true;
}

void FileReplacement::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        // Only a file this process made under its own name: a folder or pipe found there is not ours to remove.
        struct stat info{};
        if (::lstat(temp_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(temp_.c_str());
        temp_.clear();
    }
}

std::filesystem::path followLinks(const std::filesystem::path& file) {
    std::filesystem::path at = file;
    // As many hops as the kernel allows before it calls a chain a loop.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        // Also false for a path that does not exist, so a dangling link resolves to its missing
        // target.
        if (!std::filesystem::is_symlink(at, ec)) return at;
        const auto target = std::filesystem::read_symlink(at, ec);
        if (ec) return file;
        // A link /a/save pointing to "../b/save" becomes /a/../b/save; the path is not normalised.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return file;
}

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::filesystem::path keyedFile(const std::filesystem::path& folder, std::string_view prefix, std::uint64_t key) {
    char digits[24];
    // Key 255 gives "-00000000000000ff.bin": 21 characters and the terminator, which fit in the
    // 24.
    std::snprintf(digits, sizeof digits, "-%016llx.bin", static_cast<unsigned long long>(key));
    return folder / (std::string(prefix) + digits);
}

void keepNewest(const std::filesystem::path& folder, std::string_view prefix, std::size_t kept) {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    // A folder that can't be opened yields no entries, so nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        files.emplace_back(entry.last_write_time(ec), entry.path());
    }
    if (files.size() <= kept) return;
    std::sort(files.begin(), files.end());
    // Sorted oldest first: with 5 files and 3 kept, indices 0 and 1 go.
    for (std::size_t i = 0; i + kept < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}

}  // namespace hb
