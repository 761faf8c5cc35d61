#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "approach/RaycastGroup.h"
#include "approach/pathFollower.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/DebugDraw.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb::test {

/// Every log line, in order, while the test runs.
class LogLines : public LogSink {
public:
    // The log is handed this object's address, so the destructor has to take it out again and
    // copying is ruled out.
    LogLines() { Log::addSink(this); }
    ~LogLines() override { Log::removeSink(this); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    // An error goes into both lists, so count finds it as well.
    void write(LogLevel level, std::string_view line) override {
        if (level == LogLevel::Error) errors.emplace_back(line);
        lines.emplace_back(line);
    }
    // Compares whole lines exactly: "Name : PoliceRay1" and "Name :PoliceRay1" are counted apart.
    long count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
    void clear() {
        lines.clear();
        errors.clear();
    }
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

/// A 40 x 40 m yard with the police man (agent, character animator, pathFollower and one detection ray looking
/// along +z), the player (a "Player"-tagged capsule), the siren and the two outcome panels, built in code and loaded
/// with physics, navigation and animation running. Frames of 1/60 s.
class PoliceFixture : public ::testing::Test {
protected:
    PoliceFixture() : scenes(engine) {
        AudioLog::reset();
        DebugDraw::clear();
        engine.addSystem(std::make_unique<PhysicsWorld>(engine));
        engine.addSystem(std::make_unique<NavigationSystem>(engine));
        engine.addSystem(std::make_unique<AnimationSystem>(engine));
    }

    static SceneObject& box(Scene& s, const std::string& name, glm::vec3 position, glm::vec3 size) {
        SceneObject& o = s.createObject(name);
        o.transform.setLocalPosition(position);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }

    /// The yard; `extra` adds walls, path points and rays before the scene goes live.
    void load(const std::function<void(Scene&)>& extra = {}) {
        scenes.add("Yard", [extra](Scene& s) {
            // One metre thick and centred at -0.5, so the floor surface lies at y = 0.
            box(s, "Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
            SceneObject& sound = s.createObject("Police Sound");
            auto& siren = sound.addComponent<AudioSource>();
            siren.clip = "siren";
            siren.loop = true;
            SceneObject& player = s.createObject("Player");
            player.tag = "Player";
            // About 21 m from the origin and off the +z line, so the ray does not pick him up
            // before a test moves him.
            player.transform.setLocalPosition({15.0f, 0.0f, 15.0f});
            auto& capsule = player.addComponent<CapsuleCollider>();
            // Spans 0 to 1.8 m above his feet. The straight side ends at 1.8 - 0.35 = 1.45 m, so
            // the ray at 1.55 m meets the rounded top.
            capsule.setCenter({0.0f, 0.9f, 0.0f});
            capsule.setRadius(0.35f);
            capsule.setHeight(1.8f);
            SceneObject& failed = s.createObject("FailedPanel");
            failed.setActive(false);
            SceneObject& complete = s.createObject("CompletePanel");
            complete.setActive(false);
            SceneObject& police = s.createObject("PoliceMan");
            police.addComponent<NavMeshAgent>().speed = 2.0f;
            police.addComponent<Animator>().controller = "character";
            auto& follower = police.addComponent<pathFollower>();
            follower.player = &player;
            follower.levelFailed = &failed;
            follower.CompletePanel = &complete;
            // A child of the police man, so the ray moves and turns with him.
            SceneObject& ray = s.createObject("PoliceRay1", &police);
            ray.transform.setLocalPosition({0.0f, 1.55f, 0.25f});
            auto& eyes = ray.addComponent<RaycastGroup>();
            eyes.distance = 10;
            eyes.mpth = &police;
            // Runs last, so it can look up what was built above; pathOf relies on finding
            // "PoliceMan" here.
            if (extra) extra(s);
        });
        ASSERT_TRUE(engine.loadNow("Yard"));
        engine.runStarts();
        police = &obj("PoliceMan");
        follower = police->component<pathFollower>();
        agent = police->component<NavMeshAgent>();
        player = &obj("Player");
    }

    /// Path points as objects "PathPoint1".. at these positions, given to the police man in that order.
    static std::function<void(Scene&)> pathOf(std::vector<glm::vec3> points) {
        // Copies the points, because the parameter is gone by the time load runs the builder.
        return [points](Scene& s) {
            auto& follower = *s.findIncludingInactive("PoliceMan")->component<pathFollower>();
            for (std::size_t n = 0; n < points.size(); ++n) {
                SceneObject& p = s.createObject("PathPoint" + std::to_string(n + 1));
                p.transform.setLocalPosition(points[n]);
                follower.path.emplace_back(&p);
            }
        };
    }

    void frames(int n) {
        for (int k = 0; k < n; ++k) engine.frame(1.0f / 60.0f);
    }
    // Rounds to the nearest whole frame: 2.0 s gives 120.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
    // Finds hidden objects such as the panels too. The result is dereferenced unchecked, so the
    // name must exist in the current scene.
    SceneObject& obj(const char* name) { return *engine.scene().findIncludingInactive(name); }
    /// Puts the police man (and his agent) at a spot on the floor, facing +z.
    void standPolice(glm::vec3 at) {
        police->transform.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // ASSERT macros need a function returning void, which is why this helper and load return
        // nothing.
        ASSERT_TRUE(agent->warp(at));
    }
    std::string animatorState() { return police->component<Animator>()->currentState(); }

    // Declared before the engine, so it is built first and destroyed last and also hears the
    // engine's setup and teardown. The engine in turn must precede scenes, which is constructed
    // from it.
    LogLines log;
    Engine engine;
    CodeScenes scenes;
    SceneObject* police = nullptr;
    pathFollower* follower = nullptr;
    NavMeshAgent* agent = nullptr;
    SceneObject* player = nullptr;
};

}  // namespace hb::test
