#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace hb {

/// What reading a small file of the player's (settings.json) gave.
struct FileText {
    enum class Status { Read, Missing, NotARegularFile, Failed };
    Status status = Status::Missing;
    std::string text;    ///< the whole file when Read
    std::string reason;  ///< why not, for NotARegularFile and Failed
};

/// Reads `file` whole if it is a regular file (through symlinks). A FIFO, device or folder in its place is refused
/// without blocking: it is opened non-blocking and looked at before any read.
FileText readRegularFile(const std::filesystem::path& file);

/// Where `file` really lives: the symlinks of its last part followed (relative targets from the link's folder),
/// so a rename onto the result replaces the file the link points to and keeps the link. `file` itself when it is
/// no link, or the chain loops.
std::filesystem::path followLinks(const std::filesystem::path& file);

}  // namespace hb
