/*
 * Checks that one store shared by two threads loses no write. Both threads hammer it with a mix of
 * fresh keys and one repeatedly overwritten key each, then the result is verified twice: in the
 * live store, and again after closing and reopening the file.
 */
#include "platform/store/PreferenceStore.h"

#include "StoreTestFolder.h"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

namespace hb {
namespace {

constexpr int kWrites = 300;

// The game thread and the ad callback thread write at the same time, each also reading back its own keys.
void writeFromTwoThreads(PreferenceStore& store) {
    // Neither loop starts until both threads have arrived, which makes the writes overlap.
    std::latch start(2);
    // Each flag is written by one thread and read after the joins, so it needs no lock of its own.
    bool gameSawItsWrites = true;
    bool adSawItsWrites = true;
    std::thread game([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kWrites; ++i) {
            store.setInt("Level" + std::to_string(i), i);
            store.setInt("Coins", i);
            gameSawItsWrites = gameSawItsWrites && store.getInt("Coins") == i;
        }
    });
    std::thread ad([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kWrites; ++i) {
            store.setString("GetReward", "reward" + std::to_string(i));
            store.setInt("Ad" + std::to_string(i), -i);
            adSawItsWrites = adSawItsWrites && store.getString("GetReward") == "reward" + std::to_string(i);
        }
    });
    game.join();
    ad.join();
    EXPECT_TRUE(gameSawItsWrites);
    EXPECT_TRUE(adSawItsWrites);
}

void expectAllWrites(const PreferenceStore& store) {
    // With 300 writes per loop this is 602: 300 Level keys, 300 Ad keys, Coins and GetReward. The
    // count also proves that Level0 and Ad0 exist, as their value 0 is what an absent key reads.
    EXPECT_EQ(store.entries().size(), 2u * kWrites + 2);
    for (int i = 0; i < kWrites; ++i) {
        ASSERT_EQ(store.getInt("Level" + std::to_string(i)), i);
        ASSERT_EQ(store.getInt("Ad" + std::to_string(i)), -i);
    }
    EXPECT_EQ(store.getInt("Coins"), kWrites - 1);
    EXPECT_EQ(store.getString("GetReward"), "reward" + std::to_string(kWrites - 1));
}

TEST(PreferenceStoreThreads, ConcurrentWritesAreAllKeptAndSaved) {
    test::StoreTestFolder folder;
    const auto file = folder / "store.sqlite3";
    {
        auto store = PreferenceStore::open(file);
        writeFromTwoThreads(*store);
        expectAllWrites(*store);
        EXPECT_TRUE(store->persistent());
        // Two writes per pass in each of two threads, and each one changes something: 4 * 300 =
        // 1200.
        EXPECT_EQ(store->diskWrites(), 4u * kWrites);
    }
    auto reopened = PreferenceStore::open(file);
    expectAllWrites(*reopened);
}

}  // namespace
}  // namespace hb
