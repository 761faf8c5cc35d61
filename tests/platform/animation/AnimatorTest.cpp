/*
 * Runs Animators inside a real Engine and reads the resulting poses from the transforms. A test
 * picks the "door" or "character" controller, sets flags with setBool() or a state with play(),
 * and steps the engine in frames of 1/60 s, in which AnimationSystem moves the objects. Doors are
 * measured by their yaw and limbs by their pitch. The gait tests also move the figure's root
 * themselves, because with a stride length the swing follows the ground covered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hb {
namespace {

/// Keeps the warnings logged while it lives.
struct WarningLog : LogSink {
    WarningLog() { Log::addSink(this); }
    ~WarningLog() override { Log::removeSink(this); }
    void write(LogLevel level, std::string_view line) override {
        // The line is a view that may not outlast the call, so it is copied into a string.
        if (level == LogLevel::Warning) lines.emplace_back(line);
    }
    std::vector<std::string> lines;
};

// Angle of the turned +z axis in the ground plane: 0 along +z, 90 along +x.
float yawOf(const SceneObject& o) {
    const glm::vec3 f = o.transform.localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(f.x, f.z));
}

// Positive when the turned +z axis points below the horizontal, hence the minus sign. asin() keeps
// the result within 90 degrees either way.
float pitchOf(const SceneObject& o) {
    const glm::vec3 f = o.transform.localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::asin(-f.y));
}

class Animators : public ::testing::Test {
protected:
    Animators() { engine.addSystem(std::make_unique<AnimationSystem>(engine)); }
    void seconds(float s) {
        // Rounds to whole frames: 0.32 s is 19.2 and gives 19. Plain truncation could lose a frame
        // when the product lands just under a whole number.
        for (int i = 0; i < static_cast<int>(std::lround(s * 60.0f)); ++i) engine.frame(1.0f / 60.0f);
    }
    Animator& door(const std::string& name = "main_door") {
        SceneObject& o = engine.scene().createObject(name);
        auto& a = o.addComponent<Animator>();
        a.controller = "door";
        return a;
    }
    SceneObject& character() {
        SceneObject& o = engine.scene().createObject("PoliceMan");
        // The order of creation matters: the tests reach the left leg as child(0), the right leg
        // as child(1) and the left arm as child(2).
        for (const char* limb : {"LegL", "LegR", "ArmL", "ArmR"}) engine.scene().createObject(limb, &o);
        o.addComponent<Animator>().controller = "character";
        return o;
    }
    Engine engine;
};

TEST_F(Animators, bool_parameters_read_back_and_default_to_false) {
    Animator& a = door();
    EXPECT_FALSE(a.getBool("is_door_open"));
    a.setBool("is_door_open", true);
    a.setBool("is_door_close", false);
    EXPECT_TRUE(a.getBool("is_door_open"));
    EXPECT_FALSE(a.getBool("is_door_close"));
    a.setBool("is_door_open", false);
    EXPECT_FALSE(a.getBool("is_door_open"));
}

TEST_F(Animators, a_door_swings_open_in_about_six_tenths_of_a_second_and_shut_again) {
    Animator& a = door();
    SceneObject& o = a.object();
    seconds(0.2f);
    EXPECT_EQ(a.currentState(), "Closed");
    EXPECT_NEAR(yawOf(o), 0.0f, 1e-3f);
    a.setBool("is_door_open", true);
    seconds(0.3f);
    EXPECT_EQ(a.currentState(), "Opening");
    // Halfway through the swing the door is near half of its 90 degrees. The wide tolerance leaves
    // the swing free to ease in and out.
    EXPECT_NEAR(yawOf(o), 45.0f, 10.0f);
    // 18 frames before and 19 here make 37, or about 0.617 s, just past the end of the swing.
    seconds(0.32f);
    EXPECT_EQ(a.currentState(), "Open");
    EXPECT_NEAR(yawOf(o), 90.0f, 1e-2f);
    // Staying open while the open flag stays up.
    seconds(1.0f);
    EXPECT_NEAR(yawOf(o), 90.0f, 1e-2f);
    a.setBool("is_door_open", false);
    a.setBool("is_door_close", true);
    seconds(0.62f);
    EXPECT_EQ(a.currentState(), "Closed");
    EXPECT_NEAR(yawOf(o), 0.0f, 1e-2f);
}

TEST_F(Animators, a_door_swings_from_its_own_closed_pose_by_its_open_angle) {
    Animator& a = door();
    // Set before the first frame, so the animator takes 30 degrees as the closed pose. Opening by
    // -70 then ends at 30 - 70 = -40.
    a.object().transform.setLocalEulerDegrees({0.0f, 30.0f, 0.0f});
    a.openAngle = -70.0f;
    a.setBool("is_door_open", true);
    seconds(1.0f);
    EXPECT_NEAR(yawOf(a.object()), -40.0f, 1e-2f);
}

TEST_F(Animators, a_door_stands_still_at_time_scale_zero) {
    Animator& a = door();
    a.setBool("is_door_open", true);
    seconds(0.2f);
    const float yaw = yawOf(a.object());
    Time::scale = 0.0f;
    seconds(2.0f);
    // Compared exactly, because at scale zero not even a tiny step may be taken.
    EXPECT_EQ(yawOf(a.object()), yaw);
    EXPECT_EQ(a.currentState(), "Opening");
    Time::scale = 1.0f;
    // 0.2 s before the stop and 0.5 s now are more than the swing needs, but the 0.5 s alone would
    // not be: the door goes on from where it stood.
    seconds(0.5f);
    EXPECT_EQ(a.currentState(), "Open");
}

TEST_F(Animators, a_disabled_or_inactive_animator_holds_its_pose) {
    Animator& a = door();
    a.setBool("is_door_open", true);
    a.enabled = false;
    seconds(1.0f);
    a.enabled = true;
    // Enabled again but inactive, so each of the two switches is shown to hold the door by itself.
    a.object().setActive(false);
    seconds(1.0f);
    EXPECT_NEAR(yawOf(a.object()), 0.0f, 1e-3f);
    a.object().setActive(true);
    // The open flag was set before the pause and still stands, so the door now opens without being
    // told again.
    seconds(1.0f);
    EXPECT_NEAR(yawOf(a.object()), 90.0f, 1e-2f);
}

TEST_F(Animators, playing_the_state_already_playing_lets_it_go_on) {
    SceneObject& once = character();
    SceneObject& again = character();
    once.component<Animator>()->play("Walking");
    again.component<Animator>()->play("Walking");
    for (int i = 0; i < 20; ++i) {
        // If play() restarted the state, this figure would be thrown back to the start of its
        // swing in each frame and fall behind the other.
        again.component<Animator>()->play("Walking");
        engine.frame(1.0f / 60.0f);
    }
    // Rules out that both legs are equal merely because neither has moved.
    EXPECT_GT(std::abs(pitchOf(*once.child(0))), 1.0f);
    EXPECT_EQ(pitchOf(*once.child(0)), pitchOf(*again.child(0)));
}

TEST_F(Animators, the_gait_swings_legs_against_each_other_and_running_swings_wider) {
    SceneObject& man = character();
    Animator& a = *man.component<Animator>();
    const auto widest = [&](const char* state) {
        a.play(state);
        seconds(0.5f);  // let the swing settle in
        float most = 0.0f;
        for (int i = 0; i < 60; ++i) {
            engine.frame(1.0f / 60.0f);
            EXPECT_NEAR(pitchOf(*man.child(0)), -pitchOf(*man.child(1)), 1e-3f);
            most = std::max(most, std::abs(pitchOf(*man.child(0))));
        }
        return most;
    };
    const float walking = widest("Walking");
    const float running = widest("Running");
    EXPECT_GT(walking, 15.0f);
    EXPECT_GT(running, walking + 10.0f);
    a.play("Idle");
    // Leaves the swing time to die away, since the legs return to rest gradually.
    seconds(1.0f);
    EXPECT_NEAR(pitchOf(*man.child(0)), 0.0f, 0.5f);
}

TEST_F(Animators, with_a_stride_the_gait_keeps_step_with_the_ground_covered) {
    // Cycles counted as the left leg swings forward through its rest pose, over 4 s at each pace.
    const auto cyclesAt = [&](float metresPerSecond, const char* state) {
        SceneObject& man = character();
        Animator& a = *man.component<Animator>();
        a.strideLength = 1.0f;
        a.runStrideLength = 0.8f;
        a.play(state);
        int cycles = 0;
        float last = 0.0f;
        for (int i = 0; i < 240; ++i) {
            // The step has to come before the frame, which reads the distance the root has moved.
            man.transform.setLocalPosition(man.transform.localPosition() + glm::vec3(metresPerSecond / 60.0f, 0.0f, 0.0f));
            engine.frame(1.0f / 60.0f);
            const float now = pitchOf(*man.child(0));
            // A fall from above zero to zero or below happens once per cycle. The first frames are
            // left out while the swing settles.
            if (i > 30 && last > 0.0f && now <= 0.0f) ++cycles;
            last = now;
        }
        SceneObject::destroy(&man);
        return cycles;
    };
    const struct {
        float speed;
        const char* state;
        int cycles;
    } cases[] = {{0.5f, "Walking", 2}, {1.0f, "Walking", 4}, {1.6f, "Running", 8}};
    for (const auto& c : cases) EXPECT_NEAR(cyclesAt(c.speed, c.state), c.cycles, 1) << c.speed << " m/s " << c.state;
}

TEST_F(Animators, with_a_stride_a_figure_walking_on_the_spot_stops_swinging) {
    SceneObject& man = character();
    Animator& a = *man.component<Animator>();
    a.strideLength = 1.0f;
    a.play("Walking");
    for (int i = 0; i < 30; ++i) {
        man.transform.setLocalPosition(man.transform.localPosition() + glm::vec3(0.0f, 0.0f, 1.0f / 60.0f));
        engine.frame(1.0f / 60.0f);
    }
    EXPECT_GT(std::abs(pitchOf(*man.child(0))) + std::abs(pitchOf(*man.child(2))), 1.0f);
    // The state is still Walking, but the root no longer moves, and that alone must bring the
    // limbs to rest.
    seconds(1.0f);  // held against a wall
    EXPECT_NEAR(pitchOf(*man.child(0)), 0.0f, 0.5f);
    EXPECT_NEAR(pitchOf(*man.child(2)), 0.0f, 0.5f);
}

TEST_F(Animators, with_a_turn_time_the_figure_comes_round_after_its_heading_and_a_line_of_sight_at_once) {
    // The police man's build: legs from the root, arms from the body.
    SceneObject& man = engine.scene().createObject("PoliceMan");
    SceneObject& leg = engine.scene().createObject("LegL", &man);
    SceneObject& body = engine.scene().createObject("Body", &man);
    SceneObject& arm = engine.scene().createObject("ArmL", &body);
    SceneObject& sight = engine.scene().createObject("PoliceRay1", &man);
    leg.transform.setLocalPosition({0.1f, 0.9f, 0.0f});
    arm.transform.setLocalPosition({0.3f, 1.4f, 0.0f});
    Animator& a = man.addComponent<Animator>();
    a.controller = "character";
    a.turnTime = 0.3f;
    a.play("Idle");
    seconds(0.2f);
    const auto heading = [](const SceneObject& o) {
        const glm::vec3 f = o.transform.forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    // The root turns by the full 90 degrees in one go; only the visible parts are to lag behind
    // it.
    man.transform.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    engine.frame(1.0f / 60.0f);
    EXPECT_NEAR(heading(sight), 90.0f, 1e-3f);
    const float early = heading(body);
    EXPECT_GT(early, 1.0f);
    // One frame is a small part of the 0.3 s turn time, so the body has begun to turn but is far
    // from done.
    EXPECT_LT(early, 30.0f);
    EXPECT_NEAR(heading(leg), early, 1e-3f);
    EXPECT_NEAR(heading(arm), early, 1e-3f);  // with the body, not turned twice
    // The hip swings round the middle with the figure.
    const glm::vec3 hip = leg.transform.position() - man.transform.position();
    // The hip starts out along +x. A yaw of t moves it to (cos t, -sin t) in x and z, so -z over x
    // gives the angle back.
    EXPECT_NEAR(glm::degrees(std::atan2(-hip.z, hip.x)), early, 0.5f);
    seconds(0.15f);
    EXPECT_GT(heading(body), early + 20.0f);
    seconds(0.6f);
    EXPECT_NEAR(heading(body), 90.0f, 1.0f);
    EXPECT_NEAR(heading(arm), 90.0f, 1.0f);
}

TEST_F(Animators, an_unknown_state_is_a_warning_and_changes_nothing) {
    WarningLog log;
    Animator& a = door();
    a.play("Dancing");
    // No frame has run yet: the door reports its starting state from the beginning.
    EXPECT_EQ(a.currentState(), "Closed");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Dancing"), std::string::npos);
}

}  // namespace
}  // namespace hb
