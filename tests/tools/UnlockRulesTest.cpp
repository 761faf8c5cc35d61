/*
 * Replays sequences of level starts, loot wins and phone sales against the unlock rules and
 * compares the resulting key line as exact text. Each table row is a list of deferred steps, so
 * order matters: a pending selection start changes what a later win or sale opens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/UnlockRules.h"

namespace hb {
namespace {

// The campaign's yardstick, held to the unlock paths the game's progression is built on.
struct Path {
    const char* what;
    std::vector<std::function<void(UnlockRules&)>> steps;
    // Exact text, in level order rather than the order earned; a "2" prefix is a selection start
    // still pending.
    const char* keys;
};

const auto fromSelection = [](int level) { return [level](UnlockRules& r) { r.startedFromSelection(level); }; };
const auto loot = [](int level) { return [level](UnlockRules& r) { r.wonByLoot(level); }; };
const auto phone = [](int level) { return [level](UnlockRules& r) { r.phoneSold(level); }; };

TEST(UnlockRules, follow_the_unlock_paths) {
    // With level 1 pending, winning level 5 uses up that marker and yields Level2, not Level6.
    const Path runs[] = {
        {"level 1 from the selection, won by its loot", {fromSelection(1), loot(1)}, "Level2"},
        {"then level 2 by the next button, by its loot", {fromSelection(1), loot(1), loot(2)}, "Level2 Level5"},
        {"level 1 left pending, level 5 won by its loot", {fromSelection(1), loot(5)}, "Level2"},
        {"the loot with level 4 open", {loot(3), loot(5)}, "Level4 Level6"},
        {"level 2 from the selection, a phone sold elsewhere", {fromSelection(2), phone(5)}, "Level3"},
        {"two markers: only the first is used", {fromSelection(2), fromSelection(6), phone(1)}, "Level3 2Level6"},
        {"a phone sale with levels 2, 4 and 6 open", {loot(3), fromSelection(1), loot(1), loot(5), phone(8)},
         "Level2 Level3 Level4 Level5 Level6 Level7"},
        {"levels 3 and 7 sell for nothing", {fromSelection(2), phone(3), phone(7)}, "2Level2"},
        {"levels 3 and 7 open 4 and 8", {loot(3), loot(7)}, "Level4 Level8"},
    };
    for (const Path& run : runs) {
        // Fresh rules per row, so no key or marker leaks into the next.
        UnlockRules rules;
        for (const auto& step : run.steps) step(rules);
        EXPECT_EQ(rules.line(), run.keys) << run.what;
    }
}

TEST(UnlockRules, level_1_is_always_open_and_the_rest_by_their_keys) {
    UnlockRules rules;
    EXPECT_TRUE(rules.open(1));
    for (int level = 2; level <= 8; ++level) EXPECT_FALSE(rules.open(level)) << level;
    rules.wonByLoot(3);
    EXPECT_TRUE(rules.open(4));
    // Winning level 3 opens level 4 without opening 3 itself.
    EXPECT_FALSE(rules.open(3));
}

}  // namespace
}  // namespace hb
