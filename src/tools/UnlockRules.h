#pragma once
#include <map>
#include <string>
#include <string_view>

namespace hb {

/// What the progress keys should read after a run of levels, worked out from the unlock rules alone (not from the
/// level code): the yardstick the campaign holds the store against. Starts as a fresh store.
class UnlockRules {
public:
    /// Level 1..8 started with its button on the level selection screen.
    void startedFromSelection(int level);
    /// Level 1..8 won by its four loot items.
    void wonByLoot(int level);
    /// The phone sold on the phone panel of level 1..8.
    void phoneSold(int level);

    /// Whether level 1..8 can be started from the level selection screen.
    bool open(int level) const;
    /// The keys that are not 0, as progressLine() writes them.
    std::string line() const;

private:
    int get(std::string_view key) const;
    void set(std::string_view key, int value) { keys_[std::string(key)] = value; }

    std::map<std::string, int, std::less<>> keys_;
};

}  // namespace hb
