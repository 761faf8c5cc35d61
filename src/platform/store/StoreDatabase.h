#pragma once

#include "platform/core/RegularFile.h"
#include "platform/store/StoreValues.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

struct StoreOpening;

/// The SQLite file behind a PreferenceStore: one table of key/value rows in WAL mode, each write its own commit.
/// Not thread-safe; PreferenceStore serialises every call.
class StoreDatabase {
public:
    /// Opens or creates `file` for reading and writing and takes it for this process (a lock on the file taken
    /// before anything is read, then SQLite's exclusive locking), so of two games started at once on one save exactly
    /// one keeps it, and the other is told "locked" instead of silently overwriting our values.
    /// A file found bad is left byte-for-byte as it was (no checkpoint, no journal change) so it can be kept aside.
    static StoreOpening open(const std::filesystem::path& file);
    /// Checks and reads every value of `file`, which may be changed (WAL recovery): only for private copies.
    static StoreOpening read(const std::filesystem::path& file);
    /// Checks and reads every value of `file` where it lies, as a file nobody changes (SQLite's immutable open):
    /// only for a save no one may write and without a journal beside it, read without a copy or free space.
    static StoreOpening readInPlace(const std::filesystem::path& file);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;
    /// Commits `value` under `key` before returning (durable on return); the failure reason, if any.
    std::optional<std::string> write(const std::string& key, const StoreValue& value);

    /// Whether `file` is still the file this store opened: it may have gone (its folder deleted) or been replaced
    /// (a backup restored over it) while the game ran; writes would then reach no file the game reads again.
    enum class Place { Same, Gone, Replaced };
    Place placeOf(const std::filesystem::path& file);
    /// Closes a store whose file was replaced under it. SQLite will not fold its journal into a file that moved,
    /// so the journal it leaves beside the new file, one last seen while the file was ours, is removed: the next
    /// start would otherwise pair it with the new file and read it as damaged.
    static void closeReplaced(std::unique_ptr<StoreDatabase> store, const std::filesystem::path& file);

private:
    struct Connection;
    explicit StoreDatabase(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

/// What came of opening a store file.
struct StoreOpening {
    enum class Status {
        Ready,        ///< values loaded; `database` takes the writes
        Locked,       ///< another process holds the file
        Corrupt,      ///< not a database, not our schema, or quick_check failed
        ReadOnly,     ///< the file may be read but not written; nothing was read
        Unavailable,  ///< cannot be opened or read at all (no folder, permissions, I/O error...)
    };
    Status status = Status::Unavailable;
    std::string reason;                        ///< short human reason when not Ready
    StoreValues values;                        ///< every value read (Ready only)
    std::vector<std::string> skipped;          ///< keys whose value is of a kind the game never writes, and why
    std::unique_ptr<StoreDatabase> database;   ///< set when Ready and writable
};

}  // namespace hb
