/*
 * Checks what pathFollower does once its detection flag is up: which distance to the player keeps
 * the chase, ends it or makes a catch, and what that does to siren, speed, destination, animation,
 * failure panel and game time. The cases place the player relative to the police man, raise the
 * flag, run a set number of frames, then read the follower, the agent and the logs. The latch j
 * carries over from frame to frame, so several results depend on exactly how many frames ran.
 */
#include "approach/PoliceFixture.h"

namespace hb::test {
namespace {

/// The chase alone: the ray is switched off, the flag is set as a ray would set it.
class Chase : public PoliceFixture {
protected:
    void SetUp() override {
        // Both points lie about 8.5 m from the origin (the root of 36 + 36), so the single frame
        // below reaches neither.
        load(pathOf({{-6.0f, 0.0f, -6.0f}, {6.0f, 0.0f, -6.0f}}));
        obj("PoliceRay1").component<RaycastGroup>()->enabled = false;
        standPolice({0.0f, 0.0f, 0.0f});
        frames(1);
        // Drops the lines of the start and the patrol frame, so the counts begin with the chase.
        log.clear();
    }
    // Measures from where the police man is now, as he moves between placements. Nothing reacts
    // before the next frame.
    void alertWithPlayerAt(glm::vec3 offset) {
        player->transform.setPosition(police->transform.position() + offset);
        follower->is_player_detected = true;
    }
    bool sirenOn() { return obj("Police Sound").component<AudioSource>()->isPlaying(); }
};

struct ChaseFrame {
    const char* what;
    glm::vec3 offset;  // player from the police man, metres
    // Also decides the expected siren and speed. A catch leaves it true.
    bool stillChasing;
    bool caught;
};

class OneChaseFrame : public Chase, public ::testing::WithParamInterface<ChaseFrame> {};

TEST_P(OneChaseFrame, distance_decides_chase_escape_or_catch) {
    const ChaseFrame& row = GetParam();
    alertWithPlayerAt(row.offset);
    frames(1);
    EXPECT_EQ(follower->is_player_detected, row.stillChasing);
    // Holds for the escape rows too: that one frame starts the siren, sets j and stops the siren
    // again, hence one play but no sound.
    EXPECT_EQ(follower->j, 1);
    EXPECT_EQ(AudioLog::plays("Police Sound"), 1);
    EXPECT_EQ(sirenOn(), row.stillChasing);
    EXPECT_FLOAT_EQ(agent->speed, row.stillChasing ? pathFollower::kChaseSpeed : pathFollower::kPatrolSpeed);
    EXPECT_EQ(animatorState(), "Running");
    EXPECT_EQ(log.count("Levelfail"), row.caught ? 1 : 0);
    EXPECT_EQ(obj("FailedPanel").activeSelf(), row.caught);
    EXPECT_FLOAT_EQ(Time::scale, row.caught ? 0.0f : 1.0f);
}

// Distance is taken in 3-D: {1, 0, 1} is 1.41 m and caught, while 12.3 m straight up escapes. At
// the limits themselves, 12 m keeps the chase and 1.5 m is no catch.
INSTANTIATE_TEST_SUITE_P(
    Distances, OneChaseFrame,
    ::testing::Values(ChaseFrame{"chase", {0.0f, 0.0f, 6.0f}, true, false},
                      ChaseFrame{"at_12_m_still_chasing", {0.0f, 0.0f, 12.0f}, true, false},
                      ChaseFrame{"beyond_12_m_escapes", {0.0f, 0.0f, 12.3f}, false, false},
                      ChaseFrame{"beyond_12_m_straight_up_escapes", {0.0f, 12.3f, 0.0f}, false, false},
                      ChaseFrame{"at_1_5_m_not_caught", {0.0f, 0.0f, 1.5f}, true, false},
                      ChaseFrame{"within_1_5_m_caught", {0.0f, 0.0f, 1.2f}, true, true},
                      ChaseFrame{"within_1_5_m_diagonally_caught", {1.0f, 0.0f, 1.0f}, true, true},
                      ChaseFrame{"above_but_within_1_5_m_caught", {0.0f, 1.4f, 0.0f}, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Chase, runs_after_the_player_at_chase_speed_with_one_siren_start) {
    // Running about 3 m from here leaves roughly 5 m, clear of both the catch and the escape
    // distance.
    alertWithPlayerAt({0.0f, 0.0f, 8.0f});
    const glm::vec3 before = police->transform.position();
    seconds(2.0f);
    EXPECT_EQ(AudioLog::plays("Police Sound"), 1);
    EXPECT_TRUE(sirenOn());
    EXPECT_NEAR(agent->destination().z, player->transform.position().z, 0.05f);
    const float ran = glm::distance(before, police->transform.position());
    // Two seconds at 1.5 m/s make 3 m, so the run must end between 2.1 m and 3.05 m.
    EXPECT_GT(ran, 1.5f * 2.0f * 0.7f);  // accelerating from a stand
    EXPECT_LT(ran, 1.5f * 2.0f + 0.05f);
    // The destination follows the player as he moves.
    player->transform.setPosition(player->transform.position() + glm::vec3(3.0f, 0.0f, 0.0f));
    frames(1);
    EXPECT_NEAR(agent->destination().x, player->transform.position().x, 0.05f);
}

TEST_F(Chase, an_escape_returns_to_the_same_point_at_patrol_speed) {
    // Index 1 instead of 0, so a return that reset the index would show.
    follower->currentPoint = 1;
    alertWithPlayerAt({0.0f, 0.0f, 5.0f});
    frames(20);
    player->transform.setPosition(police->transform.position() + glm::vec3(0.0f, 0.0f, 13.0f));
    frames(1);
    EXPECT_FALSE(follower->is_player_detected);
    EXPECT_EQ(follower->j, 1);  // until the next patrol frame
    EXPECT_FALSE(sirenOn());
    frames(1);
    EXPECT_EQ(follower->j, 0);
    EXPECT_EQ(follower->currentPoint, 1);
    EXPECT_NEAR(agent->destination().x, 6.0f, 0.05f);
    EXPECT_NEAR(agent->destination().z, -6.0f, 0.05f);
    seconds(1.0f);
    // Patrolling sets no speed itself, so this value comes from the escape frame.
    EXPECT_FLOAT_EQ(agent->speed, pathFollower::kPatrolSpeed);
    EXPECT_EQ(animatorState(), "Walking");
}

TEST_F(Chase, a_detection_right_after_an_escape_does_not_restart_the_siren) {
    alertWithPlayerAt({0.0f, 0.0f, 13.0f});
    frames(1);
    ASSERT_FALSE(follower->is_player_detected);
    // No patrol frame has run since the escape, so j is still 1 and the siren counts as started:
    // the speed rises, but play is not called again.
    alertWithPlayerAt({0.0f, 0.0f, 5.0f});
    frames(1);
    EXPECT_TRUE(follower->is_player_detected);
    EXPECT_EQ(AudioLog::plays("Police Sound"), 1);
    EXPECT_FALSE(sirenOn());
    EXPECT_FLOAT_EQ(agent->speed, pathFollower::kChaseSpeed);
}

TEST_F(Chase, an_escape_stops_the_siren_the_alarm_started) {
    obj("Police Sound").component<AudioSource>()->play();  // the alarm's last ten seconds
    alertWithPlayerAt({0.0f, 0.0f, 5.0f});
    frames(5);
    player->transform.setPosition(police->transform.position() + glm::vec3(0.0f, 0.0f, 14.0f));
    frames(1);
    EXPECT_FALSE(sirenOn());
    EXPECT_EQ(AudioLog::stops("Police Sound"), 1);
}

TEST_F(Chase, a_catch_freezes_time_and_repeats_while_the_player_is_close) {
    alertWithPlayerAt({0.0f, 0.0f, 1.0f});
    frames(1);
    ASSERT_FLOAT_EQ(Time::scale, 0.0f);
    const glm::vec3 at = police->transform.position();
    frames(4);
    // One line from the catch frame and four from the frames after it: the follower's step still
    // runs at time scale 0 and catches again.
    EXPECT_EQ(log.count("Levelfail"), 5);
    EXPECT_TRUE(obj("FailedPanel").activeSelf());
    EXPECT_EQ(AudioLog::plays("Police Sound"), 1);
    // Frozen game time: the agent stands where he was caught.
    EXPECT_LT(glm::distance(at, police->transform.position()), 1e-4f);
}

struct WonRow {
    const char* what;
    bool wonPanelShown;
    bool wonPanelParentActive;
};

class CatchAfterWin : public Chase, public ::testing::WithParamInterface<WonRow> {};

TEST_P(CatchAfterWin, a_shown_level_won_panel_keeps_the_level_won) {
    const WonRow& row = GetParam();
    SceneObject& holder = engine.scene().createObject("Canvas");
    obj("CompletePanel").setParent(&holder);
    holder.setActive(row.wonPanelParentActive);
    obj("CompletePanel").setActive(row.wonPanelShown);
    // The panel's own flag is not enough: under an inactive parent it does not count as shown, and
    // the catch goes through.
    const bool won = row.wonPanelShown && row.wonPanelParentActive;
    alertWithPlayerAt({0.0f, 0.0f, 1.0f});
    frames(3);
    EXPECT_EQ(obj("FailedPanel").activeSelf(), !won);
    EXPECT_FLOAT_EQ(Time::scale, won ? 1.0f : 0.0f);
    EXPECT_EQ(log.count("Levelfail"), won ? 0 : 3);
    // The chase itself goes on: the phone sale leaves the police man running with his siren.
    EXPECT_TRUE(follower->is_player_detected);
    EXPECT_TRUE(sirenOn());
}

INSTANTIATE_TEST_SUITE_P(Panels, CatchAfterWin,
                         ::testing::Values(WonRow{"won_panel_shown", true, true},
                                           WonRow{"won_panel_not_shown", false, true},
                                           WonRow{"won_panel_under_a_hidden_parent", true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace hb::test
