/*
 * Feeds RunRecord fixed steps of 1/60 s and reads the outcome back through the static Preferences,
 * which the fixture points at a new in-memory store for each test. Steps go in through count() and
 * events through noteWin(), handled(), seen() and earned(); writeOnce() then turns them into
 * records whose keys end in the level's number. Play time takes another path: it reaches the store
 * while the steps are being counted, before any writeOnce().
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "level/RunRecord.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"

namespace hb {
namespace {

class RunRecordTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    // The store is built by its member initialiser before this body runs, and the destructor body
    // withdraws the pointer before the store is destroyed.
    RunRecordTest() { Preferences::use(store.get()); }
    ~RunRecordTest() override { Preferences::use(nullptr); }

    static void frames(RunRecord& run, int count) {
        for (int n = 0; n < count; ++n) run.count(1.0 / 60.0);
    }
};

TEST_F(RunRecordTest, time_played_grows_by_each_whole_second_once_as_it_passes) {
    RunRecord run;
    frames(run, 59);
    EXPECT_EQ(Preferences::getInt("PlaySeconds"), 0) << "not yet a whole second";
    // Step 61 leaves room for rounding: sixty sums of 1/60 may fall a hair short of 1.
    frames(run, 2);
    EXPECT_EQ(Preferences::getInt("PlaySeconds"), 1);
    frames(run, 89);  // 2.5 s in all
    EXPECT_EQ(Preferences::getInt("PlaySeconds"), 2);
    run.writeOnce("Scene 1st", 0.0f);
    EXPECT_EQ(Preferences::getInt("PlaySeconds"), 2) << "the win adds no second of its own";
    // The next run starts at its own zero: its half seconds never join the last run's.
    RunRecord next;
    // 90 steps are 1.5 s, so one second is added. Had the first run's spare 0.5 s carried over, it
    // would be two.
    frames(next, 90);
    EXPECT_EQ(Preferences::getInt("PlaySeconds"), 3);
}

TEST_F(RunRecordTest, the_win_keeps_the_time_it_was_decided_at_not_when_its_panel_shows) {
    RunRecord run;
    frames(run, 60);
    run.noteWin();
    frames(run, 30);
    run.noteWin();  // a second way of winning, later, moves nothing
    frames(run, 60);
    ASSERT_EQ(run.writeOnce("Scene 1st", 0.0f), std::optional<bool>(true));
    // Milliseconds: the 60 steps before the first noteWin(), out of 150 in the run.
    EXPECT_EQ(Preferences::getInt("BestTime1"), 1000);
}

TEST_F(RunRecordTest, a_run_writes_its_records_once_and_a_later_run_compares_with_them) {
    RunRecord first;
    frames(first, 120);
    EXPECT_EQ(first.writeOnce("Scene 2nd", 0.0f), std::optional<bool>(true));
    EXPECT_EQ(first.writeOnce("Scene 2nd", 0.0f), std::nullopt);
    EXPECT_EQ(Preferences::getInt("Wins"), 1);
    RunRecord slower;
    frames(slower, 180);
    EXPECT_EQ(slower.writeOnce("Scene 2nd", 0.0f), std::optional<bool>(false));
    EXPECT_EQ(Preferences::getInt("BestTime2"), 2000);
    EXPECT_EQ(Preferences::getInt("Wins"), 2);
}

TEST_F(RunRecordTest, stars_follow_the_items_the_par_time_and_the_police_man) {
    // Bit 1 comes with the win, bit 2 needs four items within a par above zero, and bit 4 needs an
    // unseen run. The 60 steps make 1 s: inside a par of 5, past one of 0.5.
    const struct {
        const char* name;
        int items;
        float par;
        bool seen;
        int stars;
    } cases[] = {
        {"all four within par, unseen", 0xF, 5.0f, false, 1 | 2 | 4},
        {"all four, no par time", 0xF, 0.0f, false, 1 | 4},
        {"all four, par passed", 0xF, 0.5f, false, 1 | 4},
        {"three items within par", 0x7, 5.0f, false, 1 | 4},
        {"all four within par, seen", 0xF, 5.0f, true, 1 | 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = PreferenceStore::inMemory();
        // Must follow the assignment directly, because that destroyed the store Preferences was
        // still pointing to.
        Preferences::use(store.get());
        RunRecord run;
        for (int bit = 1; bit <= 8; bit <<= 1)
            if (c.items & bit) run.handled(bit);
        run.handled(c.items & 1);  // the fruit taken and then sold as well: still one item
        if (c.seen) run.seen();
        frames(run, 60);
        run.writeOnce("Scene 1st", c.par);
        EXPECT_EQ(Preferences::getInt("Stars1"), c.stars);
    }
}

TEST_F(RunRecordTest, cash_adds_up_and_stops_at_the_largest_number) {
    RunRecord run;
    run.earned(200);
    run.earned(800);
    RunRecord rich;
    // 800 more would pass INT_MAX, so the sum has to stop there instead of wrapping to a negative
    // number.
    rich.earned(INT_MAX - 100);
    rich.earned(800);
    run.writeOnce("Scene 1st", 0.0f);
    rich.writeOnce("Scene 2nd", 0.0f);
    EXPECT_EQ(Preferences::getInt("BestCash1"), 1000);
    EXPECT_EQ(Preferences::getInt("BestCash2"), INT_MAX);
}

}  // namespace
}  // namespace hb
