/*
 * Checks Preferences, a static front that passes reads and writes to whichever PreferenceStore was
 * last given to use(). The current store is shared by the whole process and the tests keep
 * ownership of it, so the fixture clears it after each test. In-memory stores stand behind it,
 * which lets results be read from the store directly as well as through the front.
 */
#include "platform/store/Preferences.h"

#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <limits>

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

TEST_F(PreferencesTest, TheChangeCountMovesOnlyWhenWhatIsReadCouldDiffer) {
    auto first = PreferenceStore::inMemory();
    auto second = PreferenceStore::inMemory();
    Preferences::use(first.get());
    // Each call compares the count with the one seen at the previous call and then starts from the
    // new value, so it covers just the steps in between. The first value is taken after use(),
    // which keeps that switch out of the first answer.
    auto moved = [last = Preferences::changeCount()]() mutable {
        const bool m = Preferences::changeCount() != last;
        last = Preferences::changeCount();
        return m;
    };
    Preferences::setInt("door5", 1);
    EXPECT_TRUE(moved()) << "a new key";
    Preferences::setInt("door5", 1);
    // An empty text under a new key counts as a change; the repeated "door5" before it does not,
    // as the next group shows.
    Preferences::setText("GetReward", "");
    EXPECT_TRUE(moved()) << "a new text key";
    Preferences::setText("GetReward", "");
    Preferences::setInt("door5", 1);
    EXPECT_FALSE(moved()) << "values already held";
    Preferences::setInt("door5", 0);
    EXPECT_TRUE(moved());
    Preferences::setText("GetReward", "Coins50");
    EXPECT_TRUE(moved());
    // `second` is not in use yet, but the count still moves: it covers changes in other stores
    // too.
    second->setInt("coins", 3);
    EXPECT_TRUE(moved()) << "another store changed";
    Preferences::use(second.get());
    EXPECT_TRUE(moved()) << "another store in use";
}

TEST_F(PreferencesTest, AddingStopsAtTheEndsOf32Bits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int held;
        int amount;
        int expected;
    };
    // kMax - 50 plus 50 lands exactly on kMax, while kMax - 49 plus 50 would be one past it and
    // stays at kMax. At the other end kMin + 10 minus 50 would be 40 too low and stays at kMin.
    // The last case shows that a value at the limit can still move back.
    const Case cases[] = {
        {0, 50, 50}, {kMax - 50, 50, kMax}, {kMax - 49, 50, kMax}, {kMax, 50, kMax},
        {kMin + 10, -50, kMin}, {kMax, -1, kMax - 1},
    };
    auto store = PreferenceStore::inMemory();
    Preferences::use(store.get());
    for (const Case& c : cases) {
        Preferences::setInt("coins", c.held);
        Preferences::addInt("coins", c.amount);
        EXPECT_EQ(store->getInt("coins"), c.expected) << c.held << " + " << c.amount;
    }
}

}  // namespace
}  // namespace hb
