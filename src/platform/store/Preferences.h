#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hb {

class PreferenceStore;

/// The game's view of the current PreferenceStore. Thread-safe like the store; with no store set, reads give
/// 0 / "" and writes are dropped.
struct Preferences {
    /// The integer under `key`; 0 when absent, when it holds a text, or with no store.
    static int getInt(std::string_view key);
    /// Stores `value` (saved before returning).
    static void setInt(std::string_view key, int value);
    /// Adds `amount` to the integer under `key`, stopping at the ends of 32 bits rather than wrapping round.
    static void addInt(std::string_view key, int amount);
    /// The text under `key`; "" when absent, when it holds an integer, or with no store.
    static std::string getText(std::string_view key);
    /// Stores the text `value` (saved before returning).
    static void setText(std::string_view key, std::string_view value);
    /// Nothing to do: every Set is already committed. Kept so callers can "save at once" where they always did.
    static void save();
    /// Grows with every change of a value in the current store and whenever another store is put to use: while it
    /// stands still, what a caller wrote is still what it reads.
    static std::uint64_t changeCount();
    /// Makes `store` the current one (not owned; nullptr = none). The app calls this before the game runs and
    /// clears it before the store dies.
    static void use(PreferenceStore* store);
    /// The current store, or nullptr.
    static PreferenceStore* current();
};

}  // namespace hb
