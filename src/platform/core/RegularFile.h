#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

/// What reading one of the game's own files gave.
struct FileText {
    enum class Status { Read, Missing, NotARegularFile, TooBig, Failed };
    Status status = Status::Missing;
    std::string text;    ///< the whole file when Read
    std::string reason;  ///< why not, for every status but Read and Missing
};

/// Files the game reads are small; a bigger one is a mistake or a bomb, and is refused before it is read.
inline constexpr std::size_t kDefaultReadLimit = std::size_t(64) << 20;

/// An open file that is known to be a regular one (through symlinks). A FIFO, device or folder in its place is refused
/// without blocking: the file is opened non-blocking and looked at with fstat before any read or write.
class RegularFile {
public:
    /// Opens for reading. `status` says why not (Missing, NotARegularFile or Failed, `reason` filled).
    static RegularFile openToRead(const std::filesystem::path& file, FileText::Status& status, std::string& reason);
    RegularFile() = default;
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    explicit operator bool() const { return fd_ >= 0; }
    std::uint64_t size() const { return size_; }
    /// Reads exactly `bytes`; false on a short file or a read error.
    bool read(void* into, std::size_t bytes);
    /// True when nothing is left to read.
    bool atEnd();
    /// Reads what is there, up to `bytes`: the count read, 0 at the end, -1 on an error (errno says which).
    long readSome(void* into, std::size_t bytes);

private:
    explicit RegularFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

/// Reads `file` whole if it is a regular file of at most `limit` bytes, without ever blocking on a pipe or device.
FileText readRegularFile(const std::filesystem::path& file, std::size_t limit = kDefaultReadLimit);

/// Opens `file` to append to (emptied first when `truncate`), created when missing, only if it is a regular file;
/// never blocks on a pipe. Null, with `reason` saying why, when not.
std::FILE* openRegularToAppend(const std::filesystem::path& file, bool truncate, std::string& reason);

/// A file written whole or not at all: the bytes go to a name of this process's own beside `file` (two copies of the
/// game never write into one another's), which is renamed over `file` by commit(). Every write, the flush to disk
/// and the close are checked; on any failure, or without commit(), the partial file is removed.
class FileReplacement {
public:
    explicit FileReplacement(std::filesystem::path file);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    /// Appends bytes; a failure is kept and reported by commit().
    void write(const void* data, std::size_t bytes);
    void write(std::string_view text) { write(text.data(), text.size()); }
    /// Puts the file in place. False, with `error` saying why and nothing left behind, when any step failed.
    bool commit(std::string& error);
    const std::filesystem::path& temporary() const { return temp_; }

private:
    void fail(const std::string& what);
    void discard();
    std::filesystem::path file_, temp_;
    int fd_ = -1;
    std::string error_;
};

/// Where `file` really lives: the symlinks of its last part followed (relative targets from the link's folder),
/// so a rename onto the result replaces the file the link points to and keeps the link. `file` itself when it is
/// no link, or the chain loops.
std::filesystem::path followLinks(const std::filesystem::path& file);

/// The file of `folder` that a cache keyed by contents keeps `key` under: "PREFIX-<16 hex digits>.bin".
std::filesystem::path keyedFile(const std::filesystem::path& folder, std::string_view prefix, std::uint64_t key);

/// Keeps the `kept` newest files of `folder` whose names start with `prefix` and removes the older ones (a cache
/// keyed by its contents would otherwise grow with every edit). Errors leave files where they are.
void keepNewest(const std::filesystem::path& folder, std::string_view prefix, std::size_t kept);

/// The identity of a file on disk (device and inode), to notice it was replaced or removed under a running game.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
/// The identity of the file at `path` (through symlinks); nothing when there is none.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

}  // namespace hb
