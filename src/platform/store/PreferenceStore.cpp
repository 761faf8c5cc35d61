/*
 * Keeps the values in a map in memory, which answers all reads, and copies each change to a SQLite
 * file while database_ is set. A setter updates the map under mutex_, then save() checks through
 * stillInPlace() that the file is still the one opened and writes the single entry. A null
 * database_ means memory only: a failed write drops the database, and the store doesn't try to
 * open it again. The factories decide at the start whether there is a database at all.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/core/HomeFolder.h"

#include "platform/core/PlayerNotice.h"
#include "platform/store/StoreDatabase.h"
#include "platform/store/StoreQuarantine.h"
#include "platform/store/StoreSnapshot.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace hb {
namespace {

using Status = StoreOpening::Status;

// Shared by all stores, each of which locks only its own mutex, hence atomic.
std::atomic<std::uint64_t> valueChanges{0};

// What the player reads on screen; stderr has the details.
constexpr const char* kInUse =
    "Your progress is not being saved: another copy of Housebreak is using the save. Close it and start again.";
constexpr const char* kCannotOpen = "Your progress is not being saved: the save file can't be opened.";
constexpr const char* kCannotWrite =
    "Your progress is not being saved: the save can't be written (read-only, or the disk is full).";
constexpr const char* kDamaged = "Your save was damaged. It was kept aside and a fresh save was started.";
constexpr const char* kReplaced =
    "Your progress is not being saved: the save file was replaced while the game ran. Start the game again to use it.";

// One whole line in one call, so it never interleaves with another thread's output. Reasons from SQLite
// (quick_check) and keys may hold line breaks or other control bytes; they become spaces.
void report(const std::string& line) {
    std::string text = "housebreak: " + line;
    // Without the cast, the bytes of UTF-8 letters would be negative where char is signed, and
    // would turn into spaces as well.
    std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

// Names every value that was left out, so one odd row never costs the player the rest of the save.
void reportSkipped(const std::filesystem::path& file, const std::vector<std::string>& skipped) {
    if (skipped.empty()) return;
    std::string list;
    for (const auto& entry : skipped) list += (list.empty() ? "" : ", ") + entry;
    report("store " + file.string() + ": left out " + list + " (not a value the game writes); every other value is loaded");
}

// What the player is told when the file could be read but not taken for writing.
std::string readButNotKept(const std::filesystem::path& file, const StoreOpening& opening) {
    if (opening.status == Status::Locked) {
        return "store " + file.string() + " is in use by another process (" + opening.reason +
               "); left it alone, loaded its values, running on memory only, nothing will be saved this run";
    }
    return "store " + file.string() + " cannot be written (" + opening.reason +
           "); loaded its values, running on memory only, changes will not be saved this run";
}

// Reports why `opening` left no usable file; the store then runs on what it could read.
void reportUnusable(const std::filesystem::path& file, const StoreOpening& opening) {
    switch (opening.status) {
    case Status::Locked:
        report("store " + file.string() + " is in use by another process (" + opening.reason +
               "); left it alone, running on memory only, nothing will be saved this run");
        PlayerNotice::post(kInUse);
        break;
    // Corrupt gets here only when the second opening, after the damaged file was moved aside,
    // finds a corrupt file again.
    case Status::Corrupt:
    case Status::ReadOnly:
    case Status::Unavailable:
        report("store " + file.string() + " cannot be opened (" + opening.reason +
               "); running on memory only, nothing will be saved this run");
        PlayerNotice::post(kCannotOpen);
        break;
    case Status::Ready:
        break;
    }
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path path, StoreValues values,
                                 std::unique_ptr<StoreDatabase> database)
    : path_(std::move(path)), values_(std::move(values)), database_(std::move(database)) {}

// Defined here because the header only declares StoreDatabase, and destroying the unique_ptr needs
// the whole type.
PreferenceStore::~PreferenceStore() = default;

// Works down from the best outcome: a live database, then the values read from a snapshot without
// a database, then an empty store in memory. A corrupt file is moved aside and the opening tried
// once more; that second result passes through the same checks below as a first one would.
std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::filesystem::path& file) {
    StoreOpening opening = StoreDatabase::open(file);
    if (opening.status == Status::Corrupt) {
        auto aside = StoreQuarantine::moveAside(file);
        // moveAside() gives either an error text or the path under which the file was kept.
        if (const auto* error = std::get_if<std::string>(&aside)) {
            report("store " + file.string() + " is corrupt (" + opening.reason + ") and could not be kept aside (" +
                   *error + "); running on memory only, nothing will be saved this run");
            PlayerNotice::post(kCannotOpen);
            // The damaged file is still at its place, so the store gets no database and can't
            // write to it.
            return std::unique_ptr<PreferenceStore>(new PreferenceStore(file, {}, nullptr));
        }
        report("store " + file.string() + " is corrupt (" + opening.reason + "); kept it as " +
               std::get<std::filesystem::path>(aside).string() + ", starting a fresh store");
        PlayerNotice::post(kDamaged);
        opening = StoreDatabase::open(file);
    }
    if (opening.status == Status::Locked || opening.status == Status::ReadOnly ||
        opening.status == Status::Unavailable) {
        // The file may still be readable (read-only file or folder, another game holding it): keep the player's
        // values for this run.
        std::error_code ec;
        // With ec the test doesn't throw. A missing file, or a folder in its place, has nothing to
        // copy and goes on to reportUnusable().
        if (std::filesystem::is_regular_file(file, ec)) {
            StoreOpening copy = StoreSnapshot::read(file);
            if (copy.status == Status::Ready) {
                reportSkipped(file, copy.skipped);
                report(readButNotKept(file, opening));
                // The notice follows the status of the first opening, not that of the copy, which
                // is Ready here.
                PlayerNotice::post(opening.status == Status::Locked ? kInUse : kCannotWrite);
                return std::unique_ptr<PreferenceStore>(new PreferenceStore(file, std::move(copy.values), nullptr));
            }
        }
    }
    // A refused opening carries neither values nor a database, so what is built below is then an
    // empty store in memory.
    if (opening.status != Status::Ready) reportUnusable(file, opening);
    reportSkipped(file, opening.skipped);
    return std::unique_ptr<PreferenceStore>(
        new PreferenceStore(file, std::move(opening.values), std::move(opening.database)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::openReadOnly(const std::filesystem::path& file) {
    std::error_code ec;
    // exists() is false both for a missing file, with ec clear, and when the answer can't be had,
    // with ec set. Only the second is reported on stderr; a missing file just sets readProblem_.
    if (!std::filesystem::exists(file, ec)) {
        auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(file, {}, nullptr));
        store->readProblem_ = ec ? "cannot be read (" + ec.message() + ")" : kNoFile;
        if (ec) report("store " + file.string() + " " + store->readProblem_);
        return store;
    }
    StoreOpening opening = StoreSnapshot::read(file);
    std::string problem;
    if (opening.status == Status::Corrupt) {
        problem = "is corrupt (" + opening.reason + ")";
        report("store " + file.string() + " " + problem + "; left it untouched");
    } else if (opening.status != Status::Ready) {
        problem = "cannot be read (" + opening.reason + ")";
        report("store " + file.string() + " " + problem);
    }
    reportSkipped(file, opening.skipped);
    auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(file, std::move(opening.values), nullptr));
    // Still empty after a successful read, which is how callers tell an empty store from one that
    // couldn't be read.
    store->readProblem_ = std::move(problem);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, {}, nullptr));
}

std::filesystem::path PreferenceStore::defaultPath() {
    std::filesystem::path data;
    // A relative path is passed over like an unset one; it would make the save depend on the
    // folder the game was started from.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        data = xdg;
    } else {
        const std::filesystem::path home = homeFolder();
        // Handed to open(), the empty path is refused by StoreDatabase and ends in a store on
        // memory only.
        if (home.empty()) return {};
        data = home / ".local" / "share";
    }
    return data / "housebreak" / "store.sqlite3";
}

int PreferenceStore::getInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return 0;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : 0;
}

std::string PreferenceStore::getString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return {};
    const std::string* text = std::get_if<std::string>(&found->second);
    // The copy is made while the lock is held, so a later write from another thread can't change
    // the text the caller got.
    return text ? *text : std::string();
}

bool PreferenceStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PreferenceStore::observeWrites(WriteObserver observer) {
    // Setters call the observer under this same lock, so once this returns no call to the former
    // observer is still running.
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

void PreferenceStore::setInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    // Comes before the comparison below, so a write that changes nothing is observed too. Being
    // under the lock, writes from several threads are observed in the order they are applied.
    if (observer_) observer_(key, StoreValue(value));
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), value).first;
    } else {
        const int* held = std::get_if<int>(&found->second);
        // held is null when the key holds a text, so setInt(5) over the text "5" counts as a
        // change and is saved as an integer.
        if (held && *held == value) return;
        found->second = value;
    }
    // Counts the change in memory, so it also grows when the store has no file or the save below
    // fails.
    valueChanges.fetch_add(1, std::memory_order_release);
    save(found->first, found->second);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    if (observer_) observer_(key, StoreValue(std::string(value)));
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), std::string(value)).first;
    } else if (std::string* held = std::get_if<std::string>(&found->second)) {
        if (*held == value) return;
        // The value is already a text, so its string is reused; the branch below turns an integer
        // into a text.
        held->assign(value);
    } else {
        found->second.emplace<std::string>(value);
    }
    valueChanges.fetch_add(1, std::memory_order_release);
    save(found->first, found->second);
}

// A save whose folder was deleted is written again in full where it belongs; one replaced by another file (a
// backup put back) is left to the player, who meant it: this run's changes stay in memory from then on.
bool PreferenceStore::stillInPlace() {
    // An open file stays writable after its name is deleted or given to another file, so writes
    // would seem to succeed yet be lost to the next start. Hence the check before each write.
    switch (database_->placeOf(path_)) {
    case StoreDatabase::Place::Same:
        return true;
    case StoreDatabase::Place::Replaced:
        // Moving database_ out leaves it null, which puts the store on memory only.
        StoreDatabase::closeReplaced(std::move(database_), path_);
        report("store " + path_.string() +
               " was replaced by another file while the game ran; left it alone, running on memory only from now on");
        PlayerNotice::post(kReplaced);
        return false;
    case StoreDatabase::Place::Gone:
        break;
    }
    // Dropped before the new opening, so that if this fails database_ is already null.
    database_.reset();
    StoreOpening opening = StoreDatabase::open(path_);
    if (opening.status != Status::Ready || !opening.database) {
        report("store " + path_.string() + " vanished while the game ran and cannot be made again (" + opening.reason +
               "); running on memory only from now on, this and later changes will not be kept");
        PlayerNotice::post(kCannotWrite);
        return false;
    }
    database_ = std::move(opening.database);
    // The setter has already put its new value into values_, so it is written here and once more
    // by save(). With three keys that makes four writes, of which diskWrites_ counts only the
    // last.
    for (const auto& [key, value] : values_) {
        if (auto error = database_->write(key, value)) {
            report("store " + path_.string() + " vanished while the game ran and could not be written again (" + *error +
                   "); running on memory only from now on");
            PlayerNotice::post(kCannotWrite);
            // Entries written before the failure stay in the new file; the full set lives on in
            // values_.
            database_.reset();
            return false;
        }
    }
    report("store " + path_.string() + " vanished while the game ran (its folder deleted?); wrote it again with every value");
    return true;
}

void PreferenceStore::save(const std::string& key, const StoreValue& value) {
    // The null test has to come first, as stillInPlace() uses database_. When that returns false,
    // it has already reported the trouble and dropped the database.
    if (!database_ || !stillInPlace()) return;
    if (auto error = database_->write(key, value)) {
        report("store " + path_.string() + " could not save \"" + key + "\" (" + *error +
               "); running on memory only from now on, this and later changes will not be kept");
        PlayerNotice::post(kCannotWrite);
        // Later saves now return at the top, so the failure is reported once. The changed value
        // stays readable from memory.
        database_.reset();
        return;
    }
    ++diskWrites_;
}

std::vector<std::pair<std::string, StoreValue>> PreferenceStore::values() const {
    std::vector<std::pair<std::string, StoreValue>> list;
    {
        std::lock_guard lock(mutex_);
        list.assign(values_.begin(), values_.end());
    }
    // Sorting works on the copy after the lock is released, so other threads wait only for the
    // copying. Keys are unique, so comparing them alone settles the order.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return list;
}

std::vector<std::pair<std::string, std::string>> PreferenceStore::entries() const {
    std::vector<std::pair<std::string, std::string>> list;
    {
        std::lock_guard lock(mutex_);
        list.reserve(values_.size());
        for (const auto& [key, value] : values_) {
            const int* number = std::get_if<int>(&value);
            // The integer 5 and the text "5" look the same in this list; values() keeps them
            // apart.
            list.emplace_back(key, number ? std::to_string(*number) : std::get<std::string>(value));
        }
    }
    std::sort(list.begin(), list.end());
    return list;
}

bool PreferenceStore::persistent() const {
    // A writer on another thread may be dropping database_, so even the null test needs the lock.
    std::lock_guard lock(mutex_);
    return database_ != nullptr;
}

// Needs no lock: path_ is const and set by the constructor.
const std::filesystem::path& PreferenceStore::path() const { return path_; }

std::uint64_t PreferenceStore::changesInAnyStore() { return valueChanges.load(std::memory_order_acquire); }

std::uint64_t PreferenceStore::diskWrites() const {
    std::lock_guard lock(mutex_);
    return diskWrites_;
}

}  // namespace hb
