#include "approach/PoliceFixture.h"
#include "platform/core/DebugDraw.h"
#include "platform/core/Format.h"

namespace hb::test {
namespace {

/// The police man stands still at the origin facing +z (his step is off); his ray looks along +z at 1.55 m.
class Ray : public PoliceFixture {
protected:
    void SetUp() override {
        load([](Scene& s) {
            // A wall across x = 5 (off the ray's line until a case moves it) and a crate tagged otherwise.
            box(s, "Wall", {5.0f, 1.0f, 20.0f}, {3.0f, 2.0f, 0.2f});
        });
        follower->enabled = false;
        standPolice({0.0f, 0.0f, 0.0f});
        eyes = obj("PoliceRay1").component<RaycastGroup>();
        frames(1);
        log.clear();
    }
    RaycastGroup* eyes = nullptr;
};

TEST_F(Ray, start_logs_the_ray_name) {
    // The fixture's load ran onStart: the line was written before the clear, so look at a fresh level.
    LogLines fresh;
    scenes.add("Again", [](Scene& s) {
        s.createObject("PoliceRay7").addComponent<RaycastGroup>();
    });
    ASSERT_TRUE(engine.loadNow("Again"));
    engine.runStarts();
    EXPECT_EQ(fresh.count("Name : PoliceRay7"), 1);
}

TEST_F(Ray, seeing_the_player_alerts_the_police_man_and_logs_three_lines) {
    // Raised a little so the ray meets the capsule's straight side, not its rounded top.
    player->transform.setPosition({0.0f, 0.4f, 6.0f});
    frames(1);
    EXPECT_TRUE(follower->is_player_detected);
    const float dist = 6.0f - 0.35f - obj("PoliceRay1").transform.position().z;
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "Name :PoliceRay1");
    ASSERT_EQ(log.lines[1].rfind("Dist :", 0), 0u) << log.lines[1];
    EXPECT_NEAR(std::stof(log.lines[1].substr(6)), dist, 0.01f);
    EXPECT_EQ(log.lines[2], "Player Detected");
}

struct Sight {
    const char* what;
    int distance;        // the ray's length, m
    glm::vec3 player;    // where the player stands
    glm::vec3 wall;      // where the wall stands
    const char* tag;     // the player's tag
    bool detected;
};

class RayCases : public Ray, public ::testing::WithParamInterface<Sight> {};

TEST_P(RayCases, only_a_first_hit_on_the_player_within_length_detects) {
    const Sight& row = GetParam();
    eyes->distance = row.distance;
    player->tag = row.tag;
    player->transform.setPosition(row.player);
    obj("Wall").transform.setPosition(row.wall);
    frames(1);
    EXPECT_EQ(follower->is_player_detected, row.detected);
    EXPECT_EQ(log.count("Player Detected"), row.detected ? 1 : 0);
}

constexpr glm::vec3 kWallAside{5.0f, 1.0f, 20.0f};

INSTANTIATE_TEST_SUITE_P(
    Rows, RayCases,
    ::testing::Values(Sight{"in_reach", 10, {0, 0, 8}, kWallAside, "Player", true},
                      Sight{"just_in_reach", 10, {0, 0, 10.5f}, kWallAside, "Player", true},
                      Sight{"out_of_reach", 10, {0, 0, 11.0f}, kWallAside, "Player", false},
                      Sight{"zero_length_sees_nothing", 0, {0, 0, 0.8f}, kWallAside, "Player", false},
                      Sight{"negative_length_sees_nothing", -5, {0, 0, 3}, kWallAside, "Player", false},
                      Sight{"behind_a_wall", 10, {0, 0, 8}, {0, 1, 4}, "Player", false},
                      Sight{"wall_behind_the_player", 10, {0, 0, 4}, {0, 1, 8}, "Player", true},
                      Sight{"another_tag", 10, {0, 0, 6}, kWallAside, "Untagged", false},
                      Sight{"tags_are_exact", 10, {0, 0, 6}, kWallAside, "player", false},
                      Sight{"behind_the_ray", 10, {0, 0, -4}, kWallAside, "Player", false},
                      Sight{"to_the_side", 10, {2, 0, 6}, kWallAside, "Player", false}),
    [](const auto& info) { return std::string(info.param.what); });

// The car is tagged as the player too: a long body whose middle lies well past the ray's end still reaches into it.
TEST_F(Ray, a_long_player_body_reaching_into_the_ray_from_beyond_its_end_is_seen) {
    SceneObject& car = box(engine.scene(), "Car", {0.0f, 1.0f, 14.0f}, {2.0f, 1.5f, 8.0f});  // near end at z = 10
    car.tag = "Player";
    player->transform.setPosition({15.0f, 0.0f, 15.0f});
    frames(1);
    EXPECT_TRUE(follower->is_player_detected);
    EXPECT_EQ(log.count("Player Detected"), 1);
}

TEST_F(Ray, a_player_collider_that_comes_during_play_is_seen) {
    player->transform.setPosition({15.0f, 0.0f, 15.0f});
    frames(2);
    ASSERT_FALSE(follower->is_player_detected);
    // A second collider on the walker, out in front of the police man.
    auto& reach = player->addComponent<BoxCollider>();
    reach.setCenter({-15.0f, 1.5f, -9.0f});
    reach.setSize({1.0f, 1.0f, 1.0f});
    frames(1);
    EXPECT_TRUE(follower->is_player_detected);
}

TEST_F(Ray, a_player_that_walks_into_the_ray_between_frames_is_seen) {
    player->transform.setPosition({15.0f, 0.0f, 15.0f});
    frames(3);
    ASSERT_FALSE(follower->is_player_detected);
    player->transform.setPosition({0.0f, 0.4f, 9.0f});
    frames(1);
    EXPECT_TRUE(follower->is_player_detected);
}

TEST_F(Ray, never_clears_the_flag) {
    follower->is_player_detected = true;
    frames(3);
    EXPECT_TRUE(follower->is_player_detected);
    EXPECT_EQ(log.count("Player Detected"), 0);
}

TEST_F(Ray, several_rays_each_log_their_lines) {
    SceneObject& second = engine.scene().createObject("PoliceRay2", police);
    second.transform.setLocalPosition({0.0f, 1.2f, 0.25f});
    auto& more = second.addComponent<RaycastGroup>();
    more.distance = 10;
    more.mpth = police;
    player->transform.setPosition({0.0f, 0.0f, 5.0f});
    frames(2);  // the new ray starts in the first frame
    EXPECT_EQ(log.count("Name :PoliceRay1"), 2);
    EXPECT_EQ(log.count("Name :PoliceRay2"), 2);
    EXPECT_EQ(log.count("Player Detected"), 4);
    EXPECT_TRUE(follower->is_player_detected);
}

TEST_F(Ray, follows_the_police_man_turning) {
    player->transform.setPosition({6.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_FALSE(follower->is_player_detected);
    police->transform.setRotation(eulerDegrees({0.0f, 90.0f, 0.0f}));  // now facing +x
    frames(1);
    EXPECT_TRUE(follower->is_player_detected);
}

TEST_F(Ray, draws_a_green_line_of_its_length) {
    eyes->distance = 7;
    frames(1);
    const auto& lines = DebugDraw::lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].frame, Time::frameCount);
    EXPECT_EQ(lines[0].color, DebugDraw::green);
    const glm::vec3 origin = obj("PoliceRay1").transform.position();
    EXPECT_LT(glm::distance(lines[0].from, origin), 1e-4f);
    EXPECT_LT(glm::distance(lines[0].to, origin + glm::vec3(0.0f, 0.0f, 7.0f)), 1e-4f);
}

}  // namespace
}  // namespace hb::test
