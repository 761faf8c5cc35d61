#include "platform/store/StoreDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/RegularFile.h"

namespace hb {
namespace {

// Long enough to ride out another process's short look at the file, short enough not to stall start-up.
constexpr int kBusyTimeoutMs = 300;

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

using Status = StoreOpening::Status;

// A failed step: what kind of trouble, and a reason a player can read.
struct Failure {
    Status status;
    std::string reason;
};

Status classify(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Status::Locked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Status::Corrupt;
    case SQLITE_READONLY:
        return Status::ReadOnly;
    default:
        return Status::Unavailable;
    }
}

Failure failure(sqlite3* db, int code) {
    std::string reason = sqlite3_errstr(code);
    const char* detail = db ? sqlite3_errmsg(db) : nullptr;
    if (detail && reason != detail) reason += std::string(": ") + detail;
    return {classify(code), std::move(reason)};
}

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Runs `sql` (no parameters) and hands each row to `onRow`; a row callback may stop with a Failure of its own.
template <typename OnRow>
std::optional<Failure> query(sqlite3* db, const char* sql, OnRow&& onRow) {
    Statement stmt;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt.handle, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    while ((rc = sqlite3_step(stmt.handle)) == SQLITE_ROW) {
        if (auto bad = onRow(stmt.handle)) return bad;
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    return std::nullopt;
}

std::optional<Failure> execute(sqlite3* db, const char* sql) {
    return query(db, sql, [](sqlite3_stmt*) { return std::optional<Failure>(); });
}

std::optional<Failure> quickCheck(sqlite3* db) {
    std::string verdict;
    auto bad = query(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* stmt) {
        verdict = columnText(stmt, 0);
        return std::optional<Failure>();
    });
    if (bad) return bad;
    if (verdict == "ok") return std::nullopt;
    return Failure{Status::Corrupt, "quick_check: " + verdict};
}

// Our file holds exactly one table, prefs(key PRIMARY KEY, value); an empty database is a new store.
// Anything else is someone else's file or a damaged one: it is reported, never "repaired".
std::optional<Failure> checkSchema(sqlite3* db, bool& hasTable) {
    hasTable = false;
    std::string stranger;
    auto bad = query(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                     [&](sqlite3_stmt* stmt) {
                         std::string type = columnText(stmt, 0);
                         std::string name = columnText(stmt, 1);
                         if (type == "table" && name == "prefs") {
                             hasTable = true;
                         } else if (stranger.empty()) {
                             stranger = type + " " + name;
                         }
                         return std::optional<Failure>();
                     });
    if (bad) return bad;
    if (!stranger.empty()) return Failure{Status::Corrupt, "unexpected " + stranger};
    if (!hasTable) return std::nullopt;

    std::vector<std::pair<std::string, int>> columns;
    bad = query(db, "SELECT name, pk FROM pragma_table_info('prefs')", [&](sqlite3_stmt* stmt) {
        columns.emplace_back(columnText(stmt, 0), sqlite3_column_int(stmt, 1));
        return std::optional<Failure>();
    });
    if (bad) return bad;
    const std::vector<std::pair<std::string, int>> expected{{"key", 1}, {"value", 0}};
    if (columns != expected) return Failure{Status::Corrupt, "table prefs has the wrong columns"};
    return std::nullopt;
}

// What a value the game never writes is, for the report that names its key.
const char* foreignKind(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return "an integer that does not fit 32 bits";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_BLOB: return "a blob";
    default: return "a null";
    }
}

// A value of a kind the game never writes is skipped and named; it stays in the file untouched.
std::optional<Failure> loadValues(sqlite3* db, StoreValues& values, std::vector<std::string>& skipped) {
    return query(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* stmt) -> std::optional<Failure> {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return Failure{Status::Corrupt, "a key is not a text"};
        std::string key = columnText(stmt, 0);
        const int type = sqlite3_column_type(stmt, 1);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(stmt, 1);
            if (number >= INT_MIN && number <= INT_MAX) {
                values.insert_or_assign(std::move(key), static_cast<int>(number));
                return std::nullopt;
            }
        } else if (type == SQLITE_TEXT) {
            values.insert_or_assign(std::move(key), columnText(stmt, 1));
            return std::nullopt;
        }
        skipped.push_back("\"" + key + "\" holds " + foreignKind(stmt, 1));
        return std::nullopt;
    });
}

// Everything up to (not including) any write: a bad file must stay exactly as it was found.
std::optional<Failure> checkAndLoad(sqlite3* db, StoreOpening& opening, bool& hasTable) {
    if (auto bad = quickCheck(db)) return bad;
    if (auto bad = checkSchema(db, hasTable)) return bad;
    if (hasTable) return loadValues(db, opening.values, opening.skipped);
    return std::nullopt;
}

StoreOpening refused(Failure bad) {
    StoreOpening opening;
    opening.status = bad.status;
    opening.reason = std::move(bad.reason);
    return opening;
}

// Opens `file` without creating it (unless asked) and with the settings both read and write paths share.
std::optional<Failure> connect(const std::filesystem::path& file, bool create, sqlite3*& db) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (create) flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known good, closing must not checkpoint its WAL into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Exclusive before the first read: the process keeps the file to itself and the WAL index lives in
    // heap memory, so no -shm file is needed or left behind.
    return execute(db, "PRAGMA locking_mode=EXCLUSIVE");
}

std::optional<Failure> expectPragma(sqlite3* db, const char* sql, const char* wanted) {
    std::string answer;
    auto bad = query(db, sql, [&](sqlite3_stmt* stmt) {
        answer = columnText(stmt, 0);
        return std::optional<Failure>();
    });
    if (bad) return bad;
    if (answer != wanted) return Failure{Status::Unavailable, std::string(sql) + " gave \"" + answer + "\""};
    return std::nullopt;
}

// Turns a checked file into a live store: WAL with normal sync (a returned write is in the WAL file, so it survives
// the game being killed or crashing; only a power cut can take the last few), the table, and the lock held from here
// on. Full sync would add an fsync to every changed value, past the write budget.
std::optional<Failure> prepareForWrites(sqlite3* db, bool hasTable, sqlite3_stmt*& upsert) {
    if (auto bad = expectPragma(db, "PRAGMA journal_mode=WAL", "wal")) return bad;
    if (auto bad = execute(db, "PRAGMA synchronous=NORMAL")) return bad;
    if (!hasTable) {
        if (auto bad = execute(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")) {
            return bad;
        }
    }
    // Takes the write lock now, so a file that another process reads is reported at start, not at the first save.
    if (auto bad = execute(db, "BEGIN IMMEDIATE")) return bad;
    if (auto bad = execute(db, "COMMIT")) return bad;
    const int rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
}

// Takes the save for this process before SQLite reads a byte of it. SQLite's exclusive locking lets two games
// started at the same moment both read, and then neither may write; a lock of the whole file, tried once, lets
// exactly one through. It is held, with the file's identity, for as long as the store is open. The file is opened
// non-blocking and looked at first: a pipe in its place is refused, never waited on.
std::optional<Failure> takeFile(const std::filesystem::path& file, int& fd, FileIdentity& identity) {
    fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return Failure{Status::Unavailable, std::strerror(errno)};
    struct stat info{};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return Failure{Status::Unavailable, "not a regular file"};
    identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return Failure{Status::Locked, "another copy of the game holds it"};
        return Failure{Status::Unavailable, std::string("cannot lock it: ") + std::strerror(errno)};
    }
    return std::nullopt;
}

}  // namespace

struct StoreDatabase::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    int lock = -1;  // the open file whose lock keeps the save ours
    FileIdentity identity;
    std::optional<FileIdentity> journal;  // the WAL file beside it, as last seen while the file was ours
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        sqlite3_finalize(upsert);
        sqlite3_close(db);
        if (lock >= 0) ::close(lock);
    }
};

StoreDatabase::StoreDatabase(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

StoreDatabase::~StoreDatabase() = default;

StoreOpening StoreDatabase::open(const std::filesystem::path& file) {
    // SQLite would take "" as a private temporary database that vanishes at exit.
    if (file.empty()) return refused({Status::Unavailable, "no file name"});
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            return refused({Status::Unavailable,
                            "cannot create folder " + file.parent_path().string() + ": " + ec.message()});
        }
    }
    const std::filesystem::path wal(file.native() + "-wal");
    const bool hadWal = std::filesystem::exists(std::filesystem::symlink_status(wal, ec));

    auto connection = std::make_unique<Connection>();
    StoreOpening opening;
    bool hasTable = false;
    std::optional<Failure> bad = takeFile(file, connection->lock, connection->identity);
    if (!bad) bad = connect(file, true, connection->db);
    // SQLite falls back to read-only when it may not write; reading a WAL file that way needs a -wal it may
    // not be allowed to create, so the caller reads such a file from a copy instead.
    if (!bad && sqlite3_db_readonly(connection->db, "main") == 1) bad = Failure{Status::ReadOnly, "file is read-only"};
    if (!bad) bad = checkAndLoad(connection->db, opening, hasTable);
    if (!bad) bad = prepareForWrites(connection->db, hasTable, connection->upsert);
    if (bad) {
        connection.reset();
        // Reading a WAL-mode file made an empty -wal beside it; a bad file is handed on as it was found.
        if (bad->status == Status::Corrupt && !hadWal && std::filesystem::file_size(wal, ec) == 0 && !ec) {
            std::filesystem::remove(wal, ec);
        }
        return refused(std::move(*bad));
    }
    opening.status = Status::Ready;
    opening.database.reset(new StoreDatabase(std::move(connection)));
    return opening;
}

StoreOpening StoreDatabase::readInPlace(const std::filesystem::path& file) {
    // As a URI, so that SQLite takes the file as it stands: no lock, no journal, nothing written beside it.
    std::string uri = "file:";
    for (const unsigned char c : file.native()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    uri += "?immutable=1";
    Connection connection;
    const int rc = sqlite3_open_v2(uri.c_str(), &connection.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX |
                                                                     SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) return refused(failure(connection.db, rc));
    StoreOpening opening;
    bool hasTable = false;
    if (auto bad = checkAndLoad(connection.db, opening, hasTable)) return refused(std::move(*bad));
    opening.status = Status::Ready;
    return opening;
}

StoreOpening StoreDatabase::read(const std::filesystem::path& file) {
    Connection connection;
    if (auto bad = connect(file, false, connection.db)) return refused(std::move(*bad));
    StoreOpening opening;
    bool hasTable = false;
    if (auto bad = checkAndLoad(connection.db, opening, hasTable)) return refused(std::move(*bad));
    opening.status = Status::Ready;
    return opening;
}

StoreDatabase::Place StoreDatabase::placeOf(const std::filesystem::path& file) {
    const auto now = identityOf(file);
    if (!now) return Place::Gone;
    if (*now != connection_->identity) return Place::Replaced;
    connection_->journal = identityOf(file.native() + "-wal");
    return Place::Same;
}

void StoreDatabase::closeReplaced(std::unique_ptr<StoreDatabase> store, const std::filesystem::path& file) {
    const std::optional<FileIdentity> journal = store->connection_->journal;
    store.reset();
    const std::filesystem::path wal(file.native() + "-wal");
    if (journal && identityOf(wal) == journal) {
        std::error_code ec;
        std::filesystem::remove(wal, ec);
    }
}

std::optional<std::string> StoreDatabase::write(const std::string& key, const StoreValue& value) {
    sqlite3* db = connection_->db;
    sqlite3_stmt* upsert = connection_->upsert;
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert);
    std::optional<std::string> error;
    if (rc != SQLITE_DONE) error = failure(db, rc).reason;  // before reset, which may replace the message
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return error;
}

}  // namespace hb
