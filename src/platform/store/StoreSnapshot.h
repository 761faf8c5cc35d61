#pragma once

#include "platform/store/StoreDatabase.h"

#include <filesystem>

namespace hb {

/// Reads a store file without touching it: SQLite would create or rewrite the -wal/-shm files even on a
/// read-only connection, so the file and its WAL are copied to a private temporary folder and read there.
struct StoreSnapshot {
    /// Every value of `file` as it is now; `file` must exist. Never writes next to `file`; no `database`.
    static StoreOpening read(const std::filesystem::path& file);
};

}  // namespace hb
