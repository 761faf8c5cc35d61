#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace hb {

/// Moves a bad store file (with its -wal and -shm companions) out of the way, untouched, under a name no other
/// file has: "<file>.corrupt-YYYYMMDD-HHMMSS", then "-2", "-3"... Nothing is ever overwritten or deleted.
struct StoreQuarantine {
    /// The new name of `file`, or why it could not be moved (then `file` may still be in place).
    static std::variant<std::filesystem::path, std::string> moveAside(const std::filesystem::path& file);
};

}  // namespace hb
