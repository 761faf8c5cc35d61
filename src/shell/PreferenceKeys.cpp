/*
 * Catalogues the preference keys in one constant table, with each key's lifetime, value type and
 * meaning. Callers either walk the whole table through a span or look up a single entry by its
 * exact name. Both ways hand out views of the same static data, so nothing is copied or allocated
 * and there is no set-up call to make first. The key constants in the header spell the same
 * strings a second time, so a key added or renamed here has to be changed there as well.
 */
#include "shell/PreferenceKeys.h"

#include <algorithm>

namespace hb {
namespace {

using enum KeyLifetime;

// Each row gives the key, its lifetime, whether it holds text, and its meaning. Similar names can
// differ in role: "Level1" is a start marker while "Level2" to "Level8" are unlocks, and "2Level2"
// is a separate marker for level 2. "GetReward" is the one text key; the others hold integers. A
// stars value adds up its bits, so 5 means won (1) and unseen (4) without the par-time star (2).
// Per-level records need one row per level and stem, so another level means a new BestTime,
// BestCash and Stars row.
constexpr PreferenceKey kKeys[] = {
    {"Level1", Progress, false, "level 1 started from the level selection; its unlock is pending"},
    {"Level2", Progress, false, "level 2 unlocked"},
    {"Level3", Progress, false, "level 3 unlocked"},
    {"Level4", Progress, false, "level 4 unlocked"},
    {"Level5", Progress, false, "level 5 unlocked"},
    {"Level6", Progress, false, "level 6 unlocked"},
    {"Level7", Progress, false, "level 7 unlocked"},
    {"Level8", Progress, false, "level 8 unlocked"},
    {"2Level2", Progress, false, "level 2 started from the level selection; its phone-panel unlock is pending"},
    {"2Level4", Progress, false, "level 4 started from the level selection; its phone-panel unlock is pending"},
    {"2Level6", Progress, false, "level 6 started from the level selection; its phone-panel unlock is pending"},
    {"myscore", Progress, false, "score total over all levels and launches"},
    {"Thumb", Progress, false, "main-door hint done"},
    {"Thumb1", Progress, false, "pick hint done"},
    {"PoliceHint", Progress, false, "police hint shown: the warning about the police man on the first walk onto a plot"},
    {"coins", Progress, false, "coins from rewarded videos of the second ad network"},
    {"Catches", Progress, false, "times the police man caught the player, over all levels and launches"},
    {"GetReward", Progress, true, "\"true\" once the first ad network granted a video reward"},
    {"BestTime1", Progress, false, "records: the shortest win of level 1, whole ms of game time"},
    {"BestTime2", Progress, false, "records: the shortest win of level 2, whole ms of game time"},
    {"BestTime3", Progress, false, "records: the shortest win of level 3, whole ms of game time"},
    {"BestTime4", Progress, false, "records: the shortest win of level 4, whole ms of game time"},
    {"BestTime5", Progress, false, "records: the shortest win of level 5, whole ms of game time"},
    {"BestTime6", Progress, false, "records: the shortest win of level 6, whole ms of game time"},
    {"BestTime7", Progress, false, "records: the shortest win of level 7, whole ms of game time"},
    {"BestTime8", Progress, false, "records: the shortest win of level 8, whole ms of game time"},
    {"BestCash1", Progress, false, "records: the most cash one win of level 1 credited"},
    {"BestCash2", Progress, false, "records: the most cash one win of level 2 credited"},
    {"BestCash3", Progress, false, "records: the most cash one win of level 3 credited"},
    {"BestCash4", Progress, false, "records: the most cash one win of level 4 credited"},
    {"BestCash5", Progress, false, "records: the most cash one win of level 5 credited"},
    {"BestCash6", Progress, false, "records: the most cash one win of level 6 credited"},
    {"BestCash7", Progress, false, "records: the most cash one win of level 7 credited"},
    {"BestCash8", Progress, false, "records: the most cash one win of level 8 credited"},
    {"Stars1", Progress, false, "records: stars earned in level 1 (1 won, 2 all items in par time, 4 unseen)"},
    {"Stars2", Progress, false, "records: stars earned in level 2 (1 won, 2 all items in par time, 4 unseen)"},
    {"Stars3", Progress, false, "records: stars earned in level 3 (1 won, 2 all items in par time, 4 unseen)"},
    {"Stars4", Progress, false, "records: stars earned in level 4 (1 won, 2 all items in par time, 4 unseen)"},
    {"Stars5", Progress, false, "records: stars earned in level 5 (1 won, 2 all items in par time, 4 unseen)"},
    {"Stars6", Progress, false, "records: stars earned in level 6 (1 won, 2 all items in par time, 4 unseen)"},
    {"Stars7", Progress, false, "records: stars earned in level 7 (1 won, 2 all items in par time, 4 unseen)"},
    {"Stars8", Progress, false, "records: stars earned in level 8 (1 won, 2 all items in par time, 4 unseen)"},
    {"Wins", Progress, false, "records: levels won, every win counted"},
    {"PlaySeconds", Progress, false, "records: whole seconds of game time played in levels"},
    {"StartTimer", LevelState, false, "1 while the alarm countdown runs"},
    {"MainGate", LevelState, false, "selection register: the gate"},
    {"main_door", LevelState, false, "selection register: the front door (sets off the alarm)"},
    {"door2", LevelState, false, "selection register: inner door 2"},
    {"door3", LevelState, false, "selection register: inner door 3"},
    {"door4", LevelState, false, "selection register: inner door 4"},
    {"door5", LevelState, false, "selection register: inner door 5"},
    {"door6", LevelState, false, "selection register: inner door 6"},
    {"door7", LevelState, false, "selection register: inner door 7"},
    {"door8", LevelState, false, "selection register: inner door 8"},
    {"door9", LevelState, false, "selection register: inner door 9"},
    {"top_door1", LevelState, false, "selection register: upper-floor door 1"},
    {"top_door2", LevelState, false, "selection register: upper-floor door 2"},
    {"top_door3", LevelState, false, "selection register: upper-floor door 3"},
    {"top_door4", LevelState, false, "selection register: upper-floor door 4"},
    {"top_door5", LevelState, false, "selection register: upper-floor door 5"},
    {"top_door6", LevelState, false, "selection register: upper-floor door 6"},
    {"SellPoint", LevelState, false, "the player aims at the sell-point door"},
    {"Our 1st Item", LevelState, false, "the player aims at loot item 1"},
    {"Our 2nd Item", LevelState, false, "the player aims at loot item 2"},
    {"Our 3rd Item", LevelState, false, "the player aims at loot item 3"},
    {"Our 4th Item", LevelState, false, "the player aims at loot item 4"},
    {"End Point1", LevelState, false, "the player aims at the hand-over point"},
};

}  // namespace

// The span points into the static table, so it stays valid for the whole run and callers must not
// try to free or change the entries. Progress keys come first, then the level-state keys from
// "StartTimer" on.
std::span<const PreferenceKey> preferenceKeys() { return kKeys; }

// Searches the table from the top and returns a pointer to the entry itself, not to a copy. A key
// that is not listed gives nullptr, so check the result before reading the lifetime or type.
const PreferenceKey* findPreferenceKey(std::string_view key) {
    // The comparison is exact, including case and spaces: "Level2" finds its row, while "level2"
    // and "BestTime9" find none. If a key were listed twice, the first row would win. A linear
    // scan is enough for a table this small and lets the rows stay grouped by topic instead of
    // sorted.
    auto it = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const PreferenceKey& k) { return k.key == key; });
    // The end iterator is not an entry, so it must be turned into nullptr before anything
    // dereferences it.
    return it == std::end(kKeys) ? nullptr : &*it;
}

}  // namespace hb
