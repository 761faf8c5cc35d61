/*
 * Loads each listed level with its real systems and content and checks the police man's patrol in
 * it. One test compares the level's wiring with its object names: path points, player, panels and
 * rays. The other steps the engine until the patrol index returns to 0 and compares the indices
 * passed with the expected order. Both start from the fixture's running level and read the same
 * follower.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "approach/RaycastGroup.h"
#include "approach/pathFollower.h"
#include "platform/animation/Animator.h"
#include "platform/app/Paths.h"
#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"

namespace hb::test {
namespace {

/// One shipped level, loaded and run as the game runs it, headless.
class PoliceInLevel : public ::testing::TestWithParam<const char*> {
protected:
    // Systems and content go in before the level loads, and the starts run last. A failed ASSERT
    // here keeps the test body from running, so the tests use police and follower without checking
    // them again.
    void SetUp() override {
        installSystems(engine, HostMode{true});
        ASSERT_FALSE(installContent(engine, assetsDir()));
        ASSERT_TRUE(engine.loadNow(GetParam()));
        engine.runStarts();
        police = engine.scene().find("PoliceMan");
        ASSERT_NE(police, nullptr);
        follower = police->component<pathFollower>();
        ASSERT_NE(follower, nullptr);
    }
    SceneObject* named(const std::string& name) { return engine.scene().findIncludingInactive(name); }

    Engine engine;
    SceneObject* police = nullptr;
    pathFollower* follower = nullptr;
};

TEST_P(PoliceInLevel, the_police_man_walks_every_path_point_in_order_and_rays_look_out_for_the_player) {
    std::vector<SceneObject*> points;
    // Counting stops at the first missing number, so a gap in the names leaves later points out
    // and the size check below fails.
    for (int n = 1; SceneObject* p = named("PathPoint" + std::to_string(n)); ++n) points.push_back(p);
    ASSERT_EQ(follower->path.size(), points.size());
    for (std::size_t n = 0; n < points.size(); ++n) EXPECT_EQ(follower->path[n].get(), points[n]) << n;
    EXPECT_EQ(follower->player.get(), named("Player"));
    EXPECT_EQ(follower->levelFailed.get(), named("CaughtPanel"));
    EXPECT_EQ(follower->CompletePanel.get(), named("CompletePanel"));
    // If the agent could stop farther out than the reach, it would halt short of a point and the
    // index would never move on.
    EXPECT_GT(follower->reachDistance, police->component<NavMeshAgent>()->stoppingDistance);
    int rays = 0;
    for (int n = 1; SceneObject* r = named("PoliceRay" + std::to_string(n)); ++n, ++rays) {
        auto* eyes = r->component<RaycastGroup>();
        ASSERT_NE(eyes, nullptr) << r->name();
        EXPECT_EQ(eyes->mpth.get(), police) << r->name();
        EXPECT_EQ(r->parent(), police) << r->name();
        // Longer than the escape distance would only give one-frame chases.
        EXPECT_GT(eyes->distance, 0) << r->name();
        EXPECT_LE(eyes->distance, 12) << r->name();
    }
    EXPECT_GE(rays, 1);
}

TEST_P(PoliceInLevel, patrols_the_whole_loop_and_wraps_without_seeing_the_parked_car_or_the_waiting_walker) {
    float loop = 0.0f;
    for (std::size_t n = 0; n < follower->path.size(); ++n)
        loop += glm::distance(follower->path[n]->transform.position(),
                              follower->path[(n + 1) % follower->path.size()]->transform.position());
    const float speed = police->component<NavMeshAgent>()->speed;
    // Frames at 0.05 s: the straight-line loop time plus 30 percent for detours, and 10 s more. A
    // 100 m loop at 2 m/s gives 65 + 10 = 75 s, or 1500 frames.
    const int limit = static_cast<int>((1.3f * loop / speed + 10.0f) * 20.0f);
    // The car parked in its zone, the walker still at his start: the drive is over, nothing moves yet.
    named("Car")->transform.setPosition(named("End Point")->transform.position() + glm::vec3(0.0f, 0.05f, 0.0f));
    std::vector<int> visited;
    int last = follower->currentPoint;
    int frame = 0;
    for (; frame < limit; ++frame) {
        engine.frame(0.05f);
        ASSERT_FALSE(follower->is_player_detected) << "seen at frame " << frame;
        if (follower->currentPoint == last) continue;
        last = follower->currentPoint;
        visited.push_back(last);
        if (last == 0) break;
    }
    // Four points give 1, 2, 3, 0. The level needs at least two, since a single point never
    // changes the index.
    std::vector<int> expected;
    for (int n = 1; n < static_cast<int>(follower->path.size()); ++n) expected.push_back(n);
    expected.push_back(0);
    EXPECT_EQ(visited, expected) << "after " << frame * 0.05f << " s of a " << loop << " m loop";
    EXPECT_EQ(police->component<Animator>()->currentState(), "Walking");
}

INSTANTIATE_TEST_SUITE_P(Levels, PoliceInLevel,
                         ::testing::Values("Scene 1st", "Scene 2nd", "Scene 3rd", "Scene 4th", "Scene 5th",
                                           "Scene 6th", "Scene 7th", "Scene 8th"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Test names may not hold spaces: "Scene 1st" becomes "Scene1st". A
                             // name without a space would make erase throw.
                             name.erase(name.find(' '), 1);
                             return name;
                         });

}  // namespace
}  // namespace hb::test
