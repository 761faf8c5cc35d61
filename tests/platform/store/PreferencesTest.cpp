/*
 * Checks that the static Preferences calls go to whichever store was last given to use(), and that
 * without one reads give 0 or empty text and writes vanish. Each test sets the store first; the
 * fixture's destructor clears that choice afterwards.
 */
#include "platform/store/Preferences.h"

#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

// Leaves no store set behind for other tests.
struct PreferencesTest : ::testing::Test {
    ~PreferencesTest() override { Preferences::use(nullptr); }
};

TEST_F(PreferencesTest, WithoutAStoreReadsAreEmptyAndWritesAreDropped) {
    Preferences::use(nullptr);
    Preferences::setInt("Coins", 5);
    Preferences::setText("GetReward", "Coins50");
    EXPECT_EQ(Preferences::getInt("Coins"), 0);
    EXPECT_EQ(Preferences::getText("GetReward"), "");
    EXPECT_EQ(Preferences::current(), nullptr);
}

TEST_F(PreferencesTest, ReadsAndWritesTheCurrentStore) {
    auto first = PreferenceStore::inMemory();
    auto second = PreferenceStore::inMemory();
    // use() gets a bare pointer while the locals keep ownership, so a store must outlive the calls
    // made through it.
    Preferences::use(first.get());
    EXPECT_EQ(Preferences::current(), first.get());
    Preferences::setInt("Coins", 5);
    Preferences::setText("GetReward", "Coins50");
    EXPECT_EQ(first->getInt("Coins"), 5);
    EXPECT_EQ(Preferences::getText("GetReward"), "Coins50");

    Preferences::use(second.get());
    EXPECT_EQ(Preferences::getInt("Coins"), 0);
    Preferences::setInt("Coins", 8);
    EXPECT_EQ(second->getInt("Coins"), 8);
    EXPECT_EQ(first->getInt("Coins"), 5);
}

}  // namespace
}  // namespace hb
