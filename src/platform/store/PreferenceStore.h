#pragma once

#include "platform/store/StoreValues.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hb {

class StoreDatabase;

/// The player's saved values: text keys to 32-bit integers, a few keys to a text. Keys are never deleted.
///
/// Every value lives in memory and, while persistent(), in a SQLite file (WAL, synchronous=NORMAL). A write that
/// changes a value is committed before it returns, so neither SIGKILL nor a crash of the game loses it (a power cut
/// may take the last few); a write of the value
/// already held costs one hash lookup and touches no disk.
///
/// Trouble never stops the game and is never silent: one line on stderr, then
/// - corrupt file (not a database, not our table, quick_check fails): the file and its -wal/-shm are renamed,
///   untouched, to "<file>.corrupt-<time>" (a name nothing else has) and a fresh store starts at `file`;
/// - file in use by another process (another game running on the same store, or any program holding a SQLite
///   lock past a short wait): the file is left alone — it is not bad, only busy — and this run starts from the
///   values read from a copy of it and keeps changes in memory only. The game holds its store with an exclusive
///   lock for its whole run, so two games never overwrite each other's values behind their backs;
/// - file readable but not writable (read-only file or folder): its values are loaded, changes stay in memory;
/// - a value of a kind the game never writes (real, blob, beyond 32 bits): that key is left out and named, every
///   other value is loaded;
/// - cannot open (no folder, permissions, a folder in the way) or a write fails (disk full, I/O error): memory
///   only from then on, reported once.
///
/// All members are thread-safe (one mutex): the ad callback thread writes while the game thread reads.
class PreferenceStore {
public:
    /// Opens or creates `file` (and its folder). Never throws; problems go to stderr and leave a memory store.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file);
    /// Reads `file` for listing without changing, creating or locking anything next to it: a missing file is an
    /// empty store, a corrupt one is reported and left in place. Writes to the result stay in memory.
    static std::unique_ptr<PreferenceStore> openReadOnly(const std::filesystem::path& file);
    /// A store that lives only in memory (tests, tools); path() is empty.
    static std::unique_ptr<PreferenceStore> inMemory();
    /// $XDG_DATA_HOME/housebreak/store.sqlite3 (when set and absolute), else ~/.local/share/housebreak/store.sqlite3;
    /// empty when there is no home folder either (homeFolder).
    static std::filesystem::path defaultPath();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The integer under `key`; 0 when absent or when the key holds a text.
    int getInt(std::string_view key) const;
    /// The text under `key`; "" when absent or when the key holds an integer.
    std::string getString(std::string_view key) const;
    /// Whether `key` was ever written (with either kind of value).
    bool hasKey(std::string_view key) const;
    /// Stores `value`; saved before returning unless the key already holds exactly this value.
    void setInt(std::string_view key, int value);
    /// Stores the text `value`; same saving rule as setInt.
    void setString(std::string_view key, std::string_view value);
    /// Every key with its value as text (integers in decimal), sorted by key.
    std::vector<std::pair<std::string, std::string>> entries() const;
    /// Every key with its value as stored, sorted by key.
    std::vector<std::pair<std::string, StoreValue>> values() const;
    /// Told of every write, also of a value the key already holds, under the store's lock (so it must not use the
    /// store), on the writer's thread. A replay records and checks the run's writes through it; nullptr: none.
    using WriteObserver = std::function<void(std::string_view key, const StoreValue& value)>;
    void observeWrites(WriteObserver observer);
    /// False once the store runs on memory only (never had a file, or the file failed).
    bool persistent() const;
    /// The file this store was opened on (empty for inMemory()).
    const std::filesystem::path& path() const;
    /// Statements committed to the file so far.
    std::uint64_t diskWrites() const;
    /// Grows with every write, in any store, that changes a value (a new key included); writes of the value already
    /// held leave it alone. Whoever wrote a set of values and finds it standing still knows they are all still held.
    static std::uint64_t changesInAnyStore();
    /// For openReadOnly(): why the file gave no values (kNoFile, "is corrupt (...)"...), or "" when it was read.
    const std::string& readProblem() const { return readProblem_; }
    static constexpr const char* kNoFile = "does not exist";

private:
    PreferenceStore(std::filesystem::path path, StoreValues values, std::unique_ptr<StoreDatabase> database);
    // Saves the entry just changed in memory; on failure reports once and drops the file. Caller holds mutex_.
    void save(const std::string& key, const StoreValue& value);
    /// False, the store then on memory, when the file went or was replaced under it and cannot be kept.
    bool stillInPlace();

    const std::filesystem::path path_;
    mutable std::mutex mutex_;
    StoreValues values_;
    std::unique_ptr<StoreDatabase> database_;
    std::uint64_t diskWrites_ = 0;
    WriteObserver observer_;
    std::string readProblem_;
};

}  // namespace hb
