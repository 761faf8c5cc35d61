#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Ambience.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Footsteps.h"
#include "platform/audio/IndoorArea.h"
#include "platform/audio/StepSurface.h"
#include "platform/core/Captions.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/MeshRenderer.h"

namespace hb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Notes each clip started and, for a figure with a gait, where the gait stood then.
class StepRecorder : public AudioDevice {
public:
    int play(std::string_view clip, const VoiceStart&) override {
        clips.emplace_back(clip);
        if (gait) phases.push_back(gait->gaitPhase());
        return static_cast<int>(clips.size());
    }
    void stop(int) override {}
    std::vector<std::string> clips;
    std::vector<float> phases;
    const Animator* gait = nullptr;
};

/// A figure with footsteps on a floor of some material, with the camera a few metres off.
class Steps : public test::PhysicsFixture {
protected:
    Steps() {
        engine.addSystem(std::make_unique<AnimationSystem>(engine));
        auto d = std::make_unique<StepRecorder>();
        heard = d.get();
        engine.addSystem(std::make_unique<AudioSystem>(std::move(d)));
        SceneObject& eye = engine.scene().createObject("MainCamera");
        eye.tag = "MainCamera";
        eye.transform.setLocalPosition({0.0f, 1.6f, -3.0f});
        eye.addComponent<Camera>();
    }
    SceneObject& ground(const std::string& material) {
        SceneObject& f = floor();
        f.addComponent<MeshRenderer>().material = material;
        return f;
    }
    Footsteps& figure(glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
        SceneObject& o = engine.scene().createObject("Walker");
        o.transform.setLocalPosition(at);
        return o.addComponent<Footsteps>();
    }
    /// Moves the figure along +x at `speed` for `seconds`, a frame at a time.
    void walk(Footsteps& f, float speed, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            glm::vec3 p = f.transform().position();
            p.x += speed * kFrame;
            f.transform().setLocalPosition(p);
            engine.frame(kFrame);
        }
    }
    StepRecorder* heard = nullptr;
};

TEST_F(Steps, fall_with_the_gait_two_a_cycle_as_the_feet_come_down) {
    ground("wood");
    Footsteps& f = figure();
    auto& gait = f.object().addComponent<Animator>();
    gait.controller = "character";
    gait.strideLength = 1.0f;
    gait.play("Walking");
    heard->gait = &gait;
    walk(f, 1.2f, 5.0f);
    // 6 m at one cycle a metre: twelve foot falls (the first cycle eases in).
    EXPECT_NEAR(static_cast<float>(heard->clips.size()), 12.0f, 1.0f);
    for (float phase : heard->phases) {
        // A foot comes down at a quarter and three quarters of the cycle: each step sounds within a frame of it.
        const float past = std::fmod(phase + 1.0f - 0.25f, 0.5f);
        EXPECT_LT(past, 1.2f * kFrame + 1e-3f) << "at phase " << phase;
    }
}

TEST_F(Steps, without_a_gait_fall_every_step_length_and_further_apart_at_a_run) {
    ground("wood");
    Footsteps& walker = figure();
    walk(walker, 1.5f, 4.1f);
    EXPECT_EQ(heard->clips.size(), 8u) << "6.15 m in steps of 0.75 m";
    heard->clips.clear();
    Footsteps& runner = figure({0.0f, 0.0f, 5.0f});
    walk(runner, 5.0f, 1.4f);
    EXPECT_EQ(heard->clips.size(), 6u) << "7 m in running steps of 1.125 m";
}

TEST_F(Steps, stand_still_and_in_the_air_make_no_sound) {
    ground("wood");
    Footsteps& still = figure();
    walk(still, 0.0f, 2.0f);
    EXPECT_TRUE(heard->clips.empty());
    still.object().setActive(false);
    Footsteps& flying = figure({0.0f, 3.0f, 5.0f});
    walk(flying, 1.5f, 2.0f);
    EXPECT_TRUE(heard->clips.empty());
}

TEST_F(Steps, on_a_rug_sound_as_carpet_and_off_it_as_the_floor) {
    ground("wood");
    SceneObject& rug = engine.scene().createObject("Rug");
    rug.transform.setLocalPosition({1.5f, 0.005f, 0.0f});
    rug.transform.setLocalScale({3.0f, 0.01f, 2.0f});
    rug.addComponent<StepSurface>();
    Footsteps& f = figure();
    walk(f, 1.5f, 2.0f);  // 3 m on the rug
    ASSERT_FALSE(heard->clips.empty());
    for (const std::string& clip : heard->clips) EXPECT_EQ(clip, "step_carpet");
    heard->clips.clear();
    walk(f, 1.5f, 2.0f);  // on to 6 m, past its end
    ASSERT_FALSE(heard->clips.empty());
    EXPECT_EQ(heard->clips.back(), "step_wood");
}

struct FloorCase {
    const char* material;
    const char* weather;
    bool roofed;
    const char* clip;
};

class StepFloor : public Steps, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(StepFloor, sound_of_what_is_under_the_foot) {
    ground(GetParam().material);
    engine.scene().createObject("Sun").addComponent<Ambience>().weather = GetParam().weather;
    if (GetParam().roofed) {
        SceneObject& ceiling = engine.scene().createObject("Ceiling");
        ceiling.transform.setLocalPosition({0.0f, 3.0f, 0.0f});
        ceiling.transform.setLocalScale({20.0f, 0.2f, 20.0f});
        ceiling.addComponent<IndoorArea>();
    }
    Footsteps& f = figure();
    walk(f, 1.5f, 1.0f);
    int steps = 0;
    for (const std::string& clip : heard->clips)
        if (clip.starts_with("step_")) {
            EXPECT_EQ(clip, GetParam().clip);
            ++steps;
        }
    EXPECT_GT(steps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, StepFloor,
    ::testing::Values(FloorCase{"wood", "clear", true, "step_wood"}, FloorCase{"tiles", "clear", true, "step_tile"},
                      FloorCase{"fabric", "clear", true, "step_carpet"}, FloorCase{"grass", "clear", false, "step_grass"},
                      FloorCase{"asphalt", "clear", false, "step_pavement"},
                      FloorCase{"concrete", "wind", false, "step_pavement"},
                      FloorCase{"grass", "snow", false, "step_snow"}, FloorCase{"tiles", "snow", true, "step_tile"},
                      FloorCase{"glass", "clear", false, "step_pavement"}),
    [](const auto& info) {
        return std::string(info.param.material) + "_" + info.param.weather + (info.param.roofed ? "_inside" : "_outside");
    });

// With captions on, a figure whose steps carry a caption is written up while he comes near out of sight, from where
// he walks; seen, or far off, he is not. The camera stands at z = -3 looking along +z.
TEST_F(Steps, a_captioned_figure_is_written_up_only_while_near_and_out_of_sight) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool wall;  // a wall across between him and the camera
        bool shown;
    };
    ground("wood");
    for (const Case& c : {Case{"ahead in sight", {0.0f, 0.0f, 3.0f}, false, false},
                          Case{"behind the camera", {0.0f, 0.0f, -8.0f}, false, true},
                          Case{"ahead behind a wall", {0.0f, 0.0f, 3.0f}, true, true},
                          Case{"behind but far off", {0.0f, 0.0f, -19.5f}, false, false}}) {
        Captions::clear();
        Captions::shown = true;
        SceneObject* wall = c.wall ? &box("Wall", {0.0f, 1.5f, 0.0f}, {20.0f, 3.0f, 0.2f}) : nullptr;
        engine.frame(kFrame);  // the wall joins the physics world
        Footsteps& f = figure(c.at);
        f.caption = "Footsteps: the police man";
        walk(f, 1.5f, 2.0f);
        EXPECT_GT(heard->clips.size(), 0u) << c.name << ": he is heard";
        const auto& lines = Captions::current();
        EXPECT_EQ(lines.size(), c.shown ? 1u : 0u) << c.name;
        if (c.shown && !lines.empty()) {
            EXPECT_EQ(lines[0].text, "Footsteps: the police man");
            ASSERT_TRUE(lines[0].from.has_value());
            EXPECT_NEAR(lines[0].from->z, c.at.z, 0.1f) << c.name << ": from where he walks";
        }
        SceneObject::destroy(&f.object());
        if (wall) SceneObject::destroy(wall);
        engine.frame(kFrame);
        heard->clips.clear();
    }
    Captions::shown = false;
    Footsteps& f = figure({0.0f, 0.0f, -8.0f});
    f.caption = "Footsteps: the police man";
    Captions::clear();
    walk(f, 1.5f, 2.0f);
    EXPECT_TRUE(Captions::current().empty()) << "captions off say nothing";
}

}  // namespace
}  // namespace hb
