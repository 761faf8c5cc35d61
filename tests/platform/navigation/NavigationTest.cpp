/*
 * Puts NavigationSystem and NavMeshAgent to work in a running engine and checks where agents end
 * up, how long their routes are and which requests are refused. Each test hands the fixture a
 * function that fills a scene; the load runs it, and after that the test can query the navmesh or
 * give the agent orders. Time passes through engine frames of a sixtieth of a second, so an order
 * shows its effect only once frames have run. Every scene but the last builds on the same yard,
 * whose wall makes the walkable route longer than the straight line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

namespace hb::test {
namespace {

// The position is the middle of the box and the size its full extent, so a box 1 m high placed at
// y = -0.5 has its top at y = 0.
SceneObject& box(Scene& s, const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
    SceneObject& o = s.createObject(name);
    o.transform.setLocalPosition(position);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    return o;
}

/// A 24 x 24 m yard with a wall across z = 0 from x = -12 to x = 3; the way round is past its end at x = 3.
void yard(Scene& s) {
    // The top of the ground lies at -0.5 + 0.5 = 0, which is the floor height the tests compare
    // agents with.
    box(s, "Ground", {0.0f, -0.5f, 0.0f}, {24.0f, 1.0f, 24.0f});
    // Spans x = -4.5 ± 7.5, so -12 to 3, and z = ±0.2. Its west end is flush with the ground's
    // edge, which leaves the east end as the one way round.
    box(s, "Wall", {-4.5f, 1.0f, 0.0f}, {15.0f, 2.0f, 0.4f});
    // load() finds the agent by this exact name.
    SceneObject& police = s.createObject("PoliceMan");
    police.transform.setLocalPosition({0.0f, 0.0f, -5.0f});
    police.addComponent<NavMeshAgent>();
}

class Navigation : public ::testing::Test {
protected:
    // The navigation system joins the engine before a scene is loaded, so that the load can build
    // a navmesh.
    Navigation() : scenes(engine) {
        nav = &engine.addSystem(std::make_unique<NavigationSystem>(engine));
    }
    // May be called again within a test. The object and agent pointers are looked up anew each
    // time, because they belong to the scene loaded now.
    void load(std::function<void(Scene&)> maker) {
        scenes.add("Level", std::move(maker));
        ASSERT_TRUE(engine.loadNow("Level"));
        police = engine.scene().find("PoliceMan");
        agent = police ? police->component<NavMeshAgent>() : nullptr;
    }
    // Rounds to whole frames instead of cutting off, so a product just under a whole number loses
    // no frame: 0.1 s gives 6 frames, 0.5 s gives 30.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60.0f)); ++i) engine.frame(1.0f / 60.0f);
    }

    // Declared before the scenes, which are constructed from it and are destroyed first.
    Engine engine;
    CodeScenes scenes;
    NavigationSystem* nav = nullptr;
    SceneObject* police = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(Navigation, the_load_builds_a_navmesh_and_puts_agents_on_it) {
    load(yard);
    EXPECT_TRUE(nav->hasNavMesh());
    EXPECT_GT(nav->polygonCount(), 0);
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(police->transform.position().y, 0.0f, 0.15f);
    // The way from one side of the wall to the other goes round its end.
    const auto around = nav->pathLength({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});
    ASSERT_TRUE(around.has_value());
    // The least way round bends at x = 3.3, a little past the wall's end: twice hypot(3.3, 5) is
    // about 11.98 m, less half a metre of slack. The straight line of 10 m would fail.
    EXPECT_GT(*around, 2.0f * std::hypot(3.3f, 5.0f) - 0.5f);
    // On top of the wall is no floor.
    EXPECT_FALSE(nav->nearestPoint({-4.0f, 2.0f, 0.0f}, 0.3f).has_value());
}

TEST_F(Navigation, an_agent_walks_round_a_wall_to_its_destination) {
    load(yard);
    ASSERT_TRUE(agent->setDestination({0.0f, 0.0f, 5.0f}));
    bool throughWall = false;
    // Twelve seconds of frames, checked one by one, because a look at the end position alone would
    // not show a walk through the wall.
    for (int i = 0; i < 60 * 12; ++i) {
        engine.frame(1.0f / 60.0f);
        const glm::vec3 p = police->transform.position();
        // The wall's own footprint: within 0.2 m of z = 0 and west of its end at x = 3.
        if (std::abs(p.z) < 0.2f && p.x < 3.0f) throughWall = true;
        EXPECT_NEAR(p.y, 0.0f, 0.15f);
    }
    EXPECT_FALSE(throughWall);
    EXPECT_LT(glm::distance(police->transform.position(), glm::vec3(0.0f, 0.0f, 5.0f)), 0.3f);
    EXPECT_LT(agent->remainingDistance(), 0.3f);
}

TEST_F(Navigation, two_agents_walking_head_on_step_round_each_other) {
    load([](Scene& s) {
        yard(s);
        s.createObject("Postman").addComponent<NavMeshAgent>();
    });
    NavMeshAgent* postman = engine.scene().find("Postman")->component<NavMeshAgent>();
    // Both ends share z = -6, so the two walks cover the same 12 m in opposite directions, well
    // clear of the wall.
    const glm::vec3 west{-6.0f, 0.0f, -6.0f}, east{6.0f, 0.0f, -6.0f};
    ASSERT_TRUE(agent->warp(west));
    ASSERT_TRUE(postman->warp(east));
    agent->setDestination(east);
    postman->setDestination(west);
    seconds(12.0f);
    // Alone on the line they would meet face to face and push against each other there.
    EXPECT_LT(glm::distance(police->transform.position(), east), 0.5f);
    EXPECT_LT(glm::distance(postman->transform().position(), west), 0.5f);
}

TEST_F(Navigation, an_agent_changes_speed_when_told) {
    load(yard);
    agent->speed = 1.0f;
    // The walk is 22 m long. The whole test covers only some 6 m of it, so arriving cannot slow
    // the agent while its speed is measured.
    ASSERT_TRUE(agent->warp({-11.0f, 0.0f, -8.0f}));
    agent->setDestination({11.0f, 0.0f, -8.0f});
    seconds(0.5f);  // up to speed
    // Measures the straight distance between two positions, which equals the distance walked only
    // because this route has no bends.
    const auto walked = [&](float s) {
        const glm::vec3 from = police->transform.position();
        seconds(s);
        return glm::distance(from, police->transform.position());
    };
    EXPECT_NEAR(walked(1.0f), 1.0f, 0.1f);
    agent->speed = 3.0f;
    // Time to reach the new speed before measuring again.
    seconds(0.5f);
    EXPECT_NEAR(walked(1.0f), 3.0f, 0.2f);
}

TEST_F(Navigation, remaining_distance_follows_the_path_and_stopping_distance_stops_short) {
    load(yard);
    // Without a destination the distance is exactly zero.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    agent->stoppingDistance = 1.0f;
    agent->setDestination({0.0f, 0.0f, 5.0f});
    seconds(0.1f);
    EXPECT_GT(agent->remainingDistance(), 12.0f);  // round the wall, not the straight 10 m
    seconds(12.0f);
    // The agent halts on the last straight leg, so the rest of the path and the direct distance to
    // the goal are both about 1 m.
    EXPECT_NEAR(agent->remainingDistance(), 1.0f, 0.2f);
    EXPECT_NEAR(glm::distance(police->transform.position(), agent->destination()), 1.0f, 0.2f);
}

TEST_F(Navigation, stopped_agents_and_paused_games_stand_still) {
    load(yard);
    agent->setDestination({0.0f, 0.0f, -11.0f});
    seconds(1.0f);
    agent->isStopped = true;
    // Lets the agent come to rest before its position is noted.
    seconds(1.0f);
    glm::vec3 at = police->transform.position();
    seconds(1.0f);
    EXPECT_LT(glm::distance(at, police->transform.position()), 0.01f);
    // The stop is lifted before the pause, so the time scale alone must hold the agent now.
    agent->isStopped = false;
    Time::scale = 0.0f;
    seconds(1.0f);
    EXPECT_EQ(police->transform.position(), at);
    // The scale is shared by the whole program and has to go back to 1, or later tests would run
    // paused. No new destination is given: the agent must still know the old one and walk on.
    Time::scale = 1.0f;
    seconds(1.0f);
    EXPECT_GT(glm::distance(at, police->transform.position()), 1.0f);
}

TEST_F(Navigation, warp_and_outside_moves_put_the_agent_there) {
    load(yard);
    // Asked for half a metre above the ground, the agent must still land on the floor.
    ASSERT_TRUE(agent->warp({6.0f, 0.5f, 6.0f}));
    const glm::vec3 p = police->transform.position();
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(6.0f, 6.0f)), 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 0.15f);
    EXPECT_FALSE(agent->warp({100.0f, 0.0f, 0.0f}));
    // Moves the object behind the agent's back. The goal is 3 m from the new place, so the agent
    // has to start from there and not from where the warp left it.
    police->transform.setPosition({-6.0f, 0.0f, 6.0f});
    agent->setDestination({-6.0f, 0.0f, 9.0f});
    seconds(3.0f);
    EXPECT_LT(glm::distance(police->transform.position(), glm::vec3(-6.0f, 0.0f, 9.0f)), 0.3f);
}

// A patrol asks for its point every frame: the walk goes on to it, and after a warp or a stop it sets off again.
TEST_F(Navigation, the_same_destination_asked_every_frame_is_reached_after_a_warp_and_a_stop) {
    load(yard);
    const glm::vec3 goal(0.0f, 0.0f, 5.0f);
    // Repeats the request before every frame, and each request must be accepted, even while the
    // agent is stopped.
    const auto walk = [&](float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60.0f)); ++i) {
            ASSERT_TRUE(agent->setDestination(goal));
            engine.frame(1.0f / 60.0f);
        }
    };
    walk(12.0f);
    EXPECT_LT(glm::distance(police->transform.position(), goal), 0.3f);
    ASSERT_TRUE(agent->warp({-11.0f, 0.0f, -8.0f}));
    // From here the way round the wall is about 22 m, against 12 m from the start, hence the
    // longer time.
    walk(15.0f);
    EXPECT_LT(glm::distance(police->transform.position(), goal), 0.3f) << "after a warp";
    ASSERT_TRUE(agent->warp({-11.0f, 0.0f, -8.0f}));
    agent->isStopped = true;
    walk(1.0f);
    agent->isStopped = false;
    walk(15.0f);
    EXPECT_LT(glm::distance(police->transform.position(), goal), 0.3f) << "after a stop";
}

TEST_F(Navigation, a_destination_off_the_mesh_is_refused) {
    load(yard);
    EXPECT_FALSE(agent->setDestination({100.0f, 0.0f, 100.0f}));
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(Navigation, doors_and_triggers_are_not_baked_as_walls) {
    load([](Scene& s) {
        yard(s);
        // The wall's way round is shut by a door (it moves) and crossed by a trigger zone (it is not solid).
        SceneObject& door = box(s, "Door", {7.5f, 1.0f, 0.0f}, {9.0f, 2.0f, 0.4f});
        door.addComponent<Animator>().controller = "door";
        box(s, "Zone", {0.0f, 1.0f, 0.0f}, {24.0f, 2.0f, 1.0f}, true);
    });
    EXPECT_TRUE(nav->pathLength({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}).has_value());
}

TEST_F(Navigation, a_path_runs_from_start_to_goal_round_the_wall_without_crossing_it) {
    load(yard);
    const glm::vec3 from{-2.0f, 0.0f, -5.0f}, to{-2.0f, 0.0f, 5.0f};
    const std::vector<glm::vec3> path = nav->findPath(from, to);
    // Start, goal and at least one corner between them.
    ASSERT_GE(path.size(), 3u) << "a straight line would go through the wall";
    EXPECT_LT(glm::distance(path.front(), from), 0.2f);
    EXPECT_LT(glm::distance(path.back(), to), 0.2f);
    // Where the path crosses z = 0 it is past the wall's end (x = 3), kept off it by the agent's radius.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const glm::vec3 a = path[i - 1], b = path[i];
        // Only segments whose ends lie on different sides of z = 0 go on, which also keeps the
        // division below from dividing by zero.
        if ((a.z < 0.0f) == (b.z < 0.0f)) continue;
        // Interpolates x at z = 0. A segment from x = 1, z = -3 to x = 4, z = 1 crosses at 1 + 3 *
        // 3 / 4 = 3.25.
        const float x = a.x + (b.x - a.x) * (0.0f - a.z) / (b.z - a.z);
        EXPECT_GT(x, 3.2f) << "segment " << i << " cuts through the wall";
    }
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    EXPECT_NEAR(length, *nav->pathLength(from, to), 1e-3f);
}

TEST_F(Navigation, no_path_to_a_point_off_the_mesh_or_to_a_floor_nothing_joins) {
    load([](Scene& s) {
        yard(s);
        // Starts at x = 37, 25 m beyond the ground's edge at x = 12.
        box(s, "Island", {40.0f, -0.5f, 0.0f}, {6.0f, 1.0f, 6.0f});
    });
    EXPECT_TRUE(nav->findPath({0.0f, 0.0f, -5.0f}, {100.0f, 0.0f, 100.0f}).empty());
    // Makes sure the island has a navmesh of its own, so the empty path below means that nothing
    // joins the two floors.
    ASSERT_TRUE(nav->nearestPoint({40.0f, 0.0f, 0.0f}).has_value());
    EXPECT_TRUE(nav->findPath({0.0f, 0.0f, -5.0f}, {40.0f, 0.0f, 0.0f}).empty());
    EXPECT_FALSE(nav->pathLength({0.0f, 0.0f, -5.0f}, {40.0f, 0.0f, 0.0f}).has_value());
}

// The same question asked again (a patrol asks every frame) gets the same answer, until a load builds another navmesh.
TEST_F(Navigation, a_nearest_point_asked_again_answers_from_the_navmesh_of_the_scene_loaded_now) {
    load(yard);
    // Lies 8 m outside the yard, whose edge is at x = 12.
    const glm::vec3 asked{20.0f, 0.0f, 0.0f};
    ASSERT_FALSE(nav->nearestPoint(asked, 1.0f).has_value()) << "off the yard";
    ASSERT_FALSE(nav->nearestPoint(asked, 1.0f).has_value()) << "asked again";
    const auto inYard = nav->nearestPoint({2.0f, 0.0f, 3.0f}, 1.0f);
    ASSERT_TRUE(inYard.has_value());
    EXPECT_EQ(nav->nearestPoint({2.0f, 0.0f, 3.0f}, 1.0f), inYard);

    load([](Scene& s) {
        yard(s);
        // Its top is at y = 0.5 + 0.5 = 1, straight above the point asked for. An answer kept from
        // the first scene would still say there is no floor.
        box(s, "Terrace", {20.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 6.0f});
    });
    const auto onTerrace = nav->nearestPoint(asked, 1.0f);
    ASSERT_TRUE(onTerrace.has_value()) << "the new scene has floor there";
    EXPECT_NEAR(onTerrace->y, 1.0f, 0.2f);
}

TEST_F(Navigation, a_scene_without_solids_has_no_navmesh_and_agents_wait) {
    load([](Scene& s) { s.createObject("PoliceMan").addComponent<NavMeshAgent>(); });
    EXPECT_FALSE(nav->hasNavMesh());
    EXPECT_FALSE(agent->isOnNavMesh());
    // With no mesh the request is refused, and the frames after it must leave the agent exactly at
    // the origin.
    EXPECT_FALSE(agent->setDestination({1.0f, 0.0f, 1.0f}));
    seconds(0.5f);
    EXPECT_EQ(police->transform.position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace hb::test
