/*
 * Checks that the static PlayerPrefs calls go to whichever store was last passed to use(), and
 * that with none set reads give defaults and writes vanish.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

// Leaves no store set behind for other tests.
struct PlayerPrefsTest : ::testing::Test {
    // Runs after the test body's own stores are destroyed, so the pointer that use() was given
    // does not outlive the test.
    ~PlayerPrefsTest() override { PlayerPrefs::use(nullptr); }
};

TEST_F(PlayerPrefsTest, WithoutAStoreReadsAreEmptyAndWritesAreDropped) {
    PlayerPrefs::use(nullptr);
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::SetString("GetReward", "Coins50");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("GetReward"), "");
    EXPECT_EQ(PlayerPrefs::current(), nullptr);
}

TEST_F(PlayerPrefsTest, ReadsAndWritesTheCurrentStore) {
    auto first = PreferenceStore::inMemory();
    auto second = PreferenceStore::inMemory();
    PlayerPrefs::use(first.get());
    EXPECT_EQ(PlayerPrefs::current(), first.get());
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::SetString("GetReward", "Coins50");
    EXPECT_EQ(first->getInt("Coins"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("GetReward"), "Coins50");

    // Switching stores moves no values: Coins reads 0 here although the first store holds 5.
    PlayerPrefs::use(second.get());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    PlayerPrefs::SetInt("Coins", 8);
    EXPECT_EQ(second->getInt("Coins"), 8);
    EXPECT_EQ(first->getInt("Coins"), 5);
}

}  // namespace
}  // namespace hb
