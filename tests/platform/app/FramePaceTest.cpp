#include <gtest/gtest.h>

#include "platform/app/FramePace.h"
#include "platform/app/GameSettings.h"

namespace hb {
namespace {

struct PaceCase {
    int playerCap, gameTarget, fps;
};

const PaceCase kCases[] = {
    {GameSettings::kFrameRateAuto, 60, 60},  // the menus set 60
    {GameSettings::kFrameRateAuto, -1, 60},  // a level started directly sets none: still 60, not flat out
    {GameSettings::kFrameRateAuto, 30, 30},  // a game target other than 60 is kept
    {30, 60, 30},                            // the player's cap wins
    {144, 60, 144},
    {GameSettings::kFrameRateOff, 60, 0},    // no cap at all
};

class FramePace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePace, the_players_cap_else_the_games_target_else_sixty) {
    EXPECT_EQ(framePace(GetParam().playerCap, GetParam().gameTarget), GetParam().fps);
}

INSTANTIATE_TEST_SUITE_P(Caps, FramePace, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace hb
