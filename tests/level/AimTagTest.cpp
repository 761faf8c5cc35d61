/*
 * Checks matchAimTag against a table of tags. Every row is looked up twice, with the ordinary flag
 * true and then false, and the returned row must agree on tag, kind, index and log line. Two plain
 * tests hold what the table cannot: the SellPoint tag, which matches only when the flag is true,
 * and tags a character or so away from a real one, which match nothing. No scene or store is
 * involved, as a lookup depends on the string and the flag alone.
 */
#include <gtest/gtest.h>

#include "level/AimTag.h"

namespace hb {
namespace {

struct TagCase {
    const char* tag;
    AimKind kind;
    // Counts from 0 within a kind: the doors run from 0 for MainGate to 15 for top_door6, and the
    // four loot tags from 0 to 3.
    int index;
    const char* log;
};

// Every tag the look-at targeting knows, with what it stands for and the line it logs.
const TagCase kTagCases[] = {
    {"MyBox", AimKind::Carryable, 0, ""},
    {"MainGate", AimKind::Door, 0, "bhr wala gate pauncha hai"},
    {"main_door", AimKind::Door, 1, "andar wala gate paucha hai"},
    {"door2", AimKind::Door, 2, "Chota Drwaza paucha hai"},
    {"door3", AimKind::Door, 3, "Chota Drwaza paucha hai"},
    {"door4", AimKind::Door, 4, "Chota Drwaza paucha hai"},
    {"door5", AimKind::Door, 5, "Chota Drwaza paucha hai"},
    {"door6", AimKind::Door, 6, "Chota Drwaza paucha hai"},
    {"door7", AimKind::Door, 7, "Chota Drwaza paucha hai"},
    {"door8", AimKind::Door, 8, "Chota Drwaza paucha hai"},
    {"door9", AimKind::Door, 9, "Chota Drwaza paucha hai"},
    {"top_door1", AimKind::Door, 10, "Chota Drwaza paucha hai"},
    {"top_door2", AimKind::Door, 11, "Chota Drwaza paucha hai"},
    {"top_door3", AimKind::Door, 12, "Chota Drwaza paucha hai"},
    {"top_door4", AimKind::Door, 13, "Chota Drwaza paucha hai"},
    {"top_door5", AimKind::Door, 14, "Chota Drwaza paucha hai"},
    {"top_door6", AimKind::Door, 15, "Chota Drwaza paucha hai"},
    {"Our 1st Item", AimKind::Loot, 0, "Fruit py Pauncha hai"},
    {"Our 2nd Item", AimKind::Loot, 1, "Book py Pauncha hai"},
    {"Our 3rd Item", AimKind::Loot, 2, "statue py Pauncha hai"},
    {"Our 4th Item", AimKind::Loot, 3, "phone py Pauncha hai"},
    {"End Point1", AimKind::HandOver, 0, "Sell Point py Pauncha hai"},
};

class AimTagRow : public ::testing::TestWithParam<TagCase> {};

TEST_P(AimTagRow, matches_in_every_level_with_its_entry_and_line) {
    const TagCase& c = GetParam();
    for (bool ordinary : {true, false}) {
        auto row = matchAimTag(c.tag, ordinary);
        // Has to be the fatal form, because the checks below read through row, which is empty when
        // no tag matched.
        ASSERT_TRUE(row) << c.tag;
        EXPECT_EQ(row->tag, c.tag);
        EXPECT_EQ(row->kind, c.kind) << c.tag;
        EXPECT_EQ(row->index, c.index) << c.tag;
        EXPECT_EQ(row->log, c.log) << c.tag;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTag, AimTagRow, ::testing::ValuesIn(kTagCases));

TEST(AimTag, sell_point_door_is_a_row_of_the_ordinary_levels_only) {
    auto row = matchAimTag("SellPoint", true);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->kind, AimKind::SellPointDoor);
    EXPECT_EQ(row->log, "Chota Drwaza paucha hai");
    EXPECT_FALSE(matchAimTag("SellPoint", false));
}

TEST(AimTag, near_misses_match_no_row) {
    // Tags are exact: case, spaces and digits count; the doors stop at door9 and top_door6.
    for (const char* tag : {"", "Untagged", "Player", "maingate", "Main_door", "main_door ", "door1", "door10",
                            "top_door0", "top_door7", "Our 1st item", "Our 5th Item", "End Point", "End Point2",
                            "mybox", "sellpoint"}) {
        // The quotes in the message make an empty tag or a trailing space visible when a case
        // fails.
        EXPECT_FALSE(matchAimTag(tag, true)) << '"' << tag << '"';
        EXPECT_FALSE(matchAimTag(tag, false)) << '"' << tag << '"';
    }
}

}  // namespace
}  // namespace hb
