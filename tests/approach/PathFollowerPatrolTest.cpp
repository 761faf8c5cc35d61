#include "approach/PoliceFixture.h"

namespace hb::test {
namespace {

using Patrol = PoliceFixture;

TEST_F(Patrol, walks_the_points_in_order_and_wraps_to_the_first) {
    const std::vector<glm::vec3> points{{-4.0f, 0.0f, -4.0f}, {4.0f, 0.0f, -4.0f}, {4.0f, 0.0f, 4.0f}};
    load(pathOf(points));
    standPolice({-4.0f, 0.0f, 4.0f});
    EXPECT_EQ(log.count("Start"), 1);
    std::vector<int> visits;
    int last = follower->currentPoint;
    long ran = 0;
    for (; ran < 60 * 40 && visits.size() < 5; ++ran) {
        frames(1);
        if (follower->currentPoint == last) continue;
        // The index moves on only once the point it pointed at is within reach.
        EXPECT_LT(glm::distance(police->transform.position(), points[static_cast<std::size_t>(last)]), 0.6f);
        last = follower->currentPoint;
        visits.push_back(last);
    }
    EXPECT_EQ(visits, (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(animatorState(), "Walking");
    // One flag line a frame.
    EXPECT_EQ(log.count("False"), ran);
    EXPECT_EQ(log.count("True"), 0);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(Patrol, sets_no_speed_and_clears_the_siren_latch) {
    load(pathOf({{6.0f, 0.0f, 0.0f}}));
    follower->j = 1;
    frames(30);
    EXPECT_EQ(follower->j, 0);
    EXPECT_FLOAT_EQ(agent->speed, 2.0f);  // what the scene gave the agent
    EXPECT_EQ(AudioLog::plays("Police Sound"), 0);
}

TEST_F(Patrol, one_point_is_reached_and_kept) {
    load(pathOf({{5.0f, 0.0f, 0.0f}}));
    seconds(6.0f);
    EXPECT_EQ(follower->currentPoint, 0);
    EXPECT_LT(glm::distance(police->transform.position(), glm::vec3(5.0f, 0.0f, 0.0f)), 0.5f);
    seconds(2.0f);
    EXPECT_LT(glm::distance(police->transform.position(), glm::vec3(5.0f, 0.0f, 0.0f)), 0.5f);
}

TEST_F(Patrol, a_point_above_the_floor_is_never_reached) {
    // Reach is measured in 3-D: the agent stands beneath the point, 2 m short, and the patrol goes no further.
    load(pathOf({{5.0f, 2.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}}));
    seconds(8.0f);
    EXPECT_EQ(follower->currentPoint, 0);
    const glm::vec3 at = police->transform.position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(5.0f, 0.0f)), 0.5f);
}

TEST_F(Patrol, an_index_out_of_range_starts_the_loop_again) {
    load(pathOf({{5.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}}));
    for (int bad : {2, 7, -1}) {
        follower->currentPoint = bad;
        frames(1);
        EXPECT_EQ(follower->currentPoint, 0) << bad;
        EXPECT_NEAR(agent->destination().x, 5.0f, 0.05f) << bad;
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(Patrol, without_path_siren_or_named_police_man_the_step_goes_on) {
    load();
    obj("Police Sound").setActive(false);
    police->setName("Officer");  // the animator is found through the name "PoliceMan": now there is none
    frames(10);
    follower->is_player_detected = true;
    player->transform.setPosition(police->transform.position() + glm::vec3(0.0f, 0.0f, 5.0f));
    frames(10);
    EXPECT_EQ(follower->j, 1);
    EXPECT_FLOAT_EQ(agent->speed, pathFollower::kChaseSpeed);
    EXPECT_EQ(log.count("False"), 10);
    EXPECT_EQ(log.count("True"), 10);
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace hb::test
