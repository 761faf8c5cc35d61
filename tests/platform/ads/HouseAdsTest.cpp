/*
 * Asks houseAd() for cards by number and checks how the choice follows the save. Cards come in two
 * kinds, told apart by the start of their title: a level not yet opened, or a tip. The save is an
 * in-memory store behind the static Preferences, where a Level key set to 1 marks that level as
 * opened; the next call to houseAd() already takes it into account.
 */
#include "platform/ads/HouseAds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"

namespace hb {
namespace {

struct HouseAdsTest : ::testing::Test {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    HouseAdsTest() { Preferences::use(store.get()); }
    ~HouseAdsTest() override { Preferences::use(nullptr); }
    std::set<std::string> titles() {
        std::set<std::string> seen;
        // Forty numbers in a row are taken to reach every card, and the set drops the repeats. A
        // longer rotation would need a higher bound.
        for (int creative = 0; creative < 40; ++creative) seen.insert(houseAd(creative).title);
        return seen;
    }
};

TEST_F(HouseAdsTest, a_fresh_save_sees_the_levels_still_to_come_and_tips) {
    EXPECT_EQ(houseAd(0).title, "LEVEL 2: THE GARDEN GATE");
    const auto seen = titles();
    EXPECT_TRUE(seen.count("LEVEL 8: THE LAST JOB"));
    EXPECT_TRUE(seen.count("TIP: THE FRONT DOOR"));
    for (const std::string& t : seen) EXPECT_EQ(t.find("LEVEL 1:"), std::string::npos) << "level 1 is always open";
}

TEST_F(HouseAdsTest, a_level_the_save_has_opened_is_not_advertised_any_more) {
    for (const char* key : {"Level2", "Level3", "Level4"}) Preferences::setInt(key, 1);
    const auto seen = titles();
    EXPECT_FALSE(seen.count("LEVEL 2: THE GARDEN GATE"));
    EXPECT_FALSE(seen.count("LEVEL 4: UPSTAIRS, DOWNSTAIRS"));
    EXPECT_TRUE(seen.count("LEVEL 5: THE LONG HALL"));
    for (const char* key : {"Level5", "Level6", "Level7", "Level8"}) Preferences::setInt(key, 1);
    // rfind() from position 0 can match only at the start, so this is a prefix test. With levels 2
    // to 8 opened, only tips may be left.
    for (const std::string& t : titles()) EXPECT_EQ(t.rfind("TIP: ", 0), 0u) << t;
}

TEST_F(HouseAdsTest, a_level_card_shows_the_picture_made_from_its_level_and_a_tip_none) {
    for (int creative = 0; creative < 12; ++creative) {
        const HouseAd ad = houseAd(creative);
        if (ad.title.rfind("TIP: ", 0) == 0) {
            EXPECT_TRUE(ad.picture.empty()) << ad.title;
            continue;
        }
        // "LEVEL " is six characters long, so index 6 is the number. One character is enough up to
        // level 9.
        const std::string level = ad.title.substr(6, 1);  // "LEVEL 3: ..."
        EXPECT_EQ(ad.picture, "picture:level" + level);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(HB_SOURCE_ASSETS) / "pictures" / ("level" + level + ".png")))
            << "tools/house_ad_pictures.sh makes it";
    }
}

TEST_F(HouseAdsTest, no_creative_asks_the_player_to_get_the_game_he_plays) {
    // Starts below zero because houseAd() must give a proper card for negative numbers too.
    for (int creative = -3; creative < 20; ++creative) {
        const HouseAd ad = houseAd(creative);
        for (const std::string& words : {ad.title, ad.line, ad.prompt}) {
            EXPECT_EQ(words.find("get Housebreak"), std::string::npos) << words;
            EXPECT_EQ(words.find("PLAY NOW"), std::string::npos) << words;
        }
    }
}

}  // namespace
}  // namespace hb
