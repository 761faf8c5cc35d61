#include "platform/store/StoreSnapshot.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include <stdlib.h>
#include <unistd.h>

namespace hb {
namespace {

using Status = StoreOpening::Status;

// Size and time of the file and its WAL, to notice a running game writing while we copy.
struct Look {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    std::uintmax_t walSize = 0;
    std::filesystem::file_time_type walTime{};
    bool hasWal = false;
    bool operator==(const Look&) const = default;
};

Look look(const std::filesystem::path& file, const std::filesystem::path& wal, std::error_code& ec) {
    Look seen;
    seen.size = std::filesystem::file_size(file, ec);
    if (!ec) seen.time = std::filesystem::last_write_time(file, ec);
    std::error_code walEc;
    seen.hasWal = std::filesystem::exists(wal, walEc);
    if (seen.hasWal) {
        seen.walSize = std::filesystem::file_size(wal, walEc);
        seen.walTime = std::filesystem::last_write_time(wal, walEc);
    }
    return seen;
}

StoreOpening failed(std::string reason) {
    StoreOpening opening;
    opening.status = Status::Unavailable;
    opening.reason = std::move(reason);
    return opening;
}

// Removes the private folder whatever happens.
struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

StoreOpening StoreSnapshot::read(const std::filesystem::path& file) {
    std::error_code ec;
    // A copy of a pipe would wait for a writer that never comes.
    if (!std::filesystem::is_regular_file(file, ec)) return failed("it is not a regular file");
    const auto journal = std::filesystem::path(file.native() + "-wal");
    // A save that no one may write cannot change while it is read: it is read where it lies, needing no room in the
    // temporary folder. One with a journal beside it needs the journal folded in, which only a copy may take.
    const auto journalBytes = std::filesystem::file_size(journal, ec);
    if (::access(file.c_str(), W_OK) != 0 && (ec || journalBytes == 0)) return StoreDatabase::readInPlace(file);
    auto pattern = (std::filesystem::temp_directory_path(ec) / "housebreak-store-XXXXXX").native();
    if (ec || mkdtemp(pattern.data()) == nullptr) {
        return failed("cannot make a temporary copy: " + std::string(std::strerror(ec ? ec.value() : errno)));
    }
    TemporaryFolder folder{pattern};
    const auto wal = std::filesystem::path(file.native() + "-wal");
    const auto copy = folder.path / "store.sqlite3";
    const auto copyWal = folder.path / "store.sqlite3-wal";

    // A copy taken while a checkpoint moved pages from the WAL into the file could pair the wrong halves.
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Look before = look(file, wal, ec);
        if (ec) return failed("cannot read it: " + ec.message());
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return failed("cannot read it: " + ec.message());
        std::filesystem::remove(copyWal, ec);
        if (before.hasWal) {
            std::filesystem::copy_file(wal, copyWal, std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) return failed("cannot read " + wal.string() + ": " + ec.message());
        }
        // The copies keep the original's mode: a 0444 save gives a 0444 copy, which SQLite cannot recover a WAL into.
        const auto own = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
        std::filesystem::permissions(copy, own, ec);
        if (before.hasWal && !ec) std::filesystem::permissions(copyWal, own, ec);
        if (ec) return failed("cannot use the temporary copy: " + ec.message());
        const Look after = look(file, wal, ec);
        if (!ec && after == before) return StoreDatabase::read(copy);
    }
    return failed("it kept changing while being read");
}

}  // namespace hb
