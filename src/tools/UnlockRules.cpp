/*
 * Decides which levels are open, using integer flags in keys_ where a missing key reads as 0.
 * Starting a level from the selection, winning by loot and selling the phone each change flags,
 * and open and line read them back.
 */
#include "tools/UnlockRules.h"

#include "tools/ProgressKeys.h"

namespace hb {
namespace {

bool ordinary(int level) { return level != 3 && level != 7; }
std::string unlockKey(int level) { return "Level" + std::to_string(level); }

}  // namespace

int UnlockRules::get(std::string_view key) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? 0 : it->second;
}

void UnlockRules::startedFromSelection(int level) {
    if (level == 1) set("Level1", 1);
    if (level == 2 || level == 4 || level == 6) set("2Level" + std::to_string(level), 1);
}

void UnlockRules::wonByLoot(int level) {
    if (level == 3) return set("Level4", 1);
    if (level == 7) return set("Level8", 1);
    // The first such win moves the flag from Level1 to Level2. A later one finds Level1 at 0 and
    // goes by Level4. Level 1 itself stays open, since open does not ask for its flag.
    if (get("Level1") == 1) {
        set("Level1", 0);
        set("Level2", 1);
    } else if (get("Level4") == 1) {
        set("Level6", 1);
    } else {
        set("Level5", 1);
    }
}

void UnlockRules::phoneSold(int level) {
    if (!ordinary(level)) return;
    // Each open level of 2, 4 and 6 opens the next, then the first pending start marker opens its own next level.
    for (int open : {2, 4, 6})
        if (get(unlockKey(open)) == 1) set(unlockKey(open + 1), 1);
    // One call spends at most one marker. With Level2 and 2Level4 at 1, a sale opens Level3, then
    // Level5, and clears 2Level4.
    for (int marked : {2, 4, 6}) {
        const std::string marker = "2Level" + std::to_string(marked);
        if (get(marker) != 1) continue;
        set(unlockKey(marked + 1), 1);
        set(marker, 0);
        return;
    }
}

bool UnlockRules::open(int level) const { return level == 1 || get(unlockKey(level)) == 1; }

std::string UnlockRules::line() const {
    return progressLine([this](std::string_view key) { return get(key); });
}

}  // namespace hb
