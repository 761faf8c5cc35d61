/*
 * Checks coroutine sequences whose waits are measured in scaled game time. Timed writes a line to
 * the shared journal at each step; the tests start it by calling Go between frames, feed the
 * engine frames of known length and look at which steps have been reached. A sequence lasts only
 * as long as its object stays active in the loaded scene.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace hb {
namespace {

using test::journal;

/// Notes each step of a two-wait sequence with the game time it ran at.
class Timed : public Behaviour {
    HB_COMPONENT(Timed)
public:
    static void describe(TypeBuilder<Timed>& t) { t.handler("Go", &Timed::Go); }
    // startSequence runs the steps up to the first co_await before returning, so "first" is in the
    // journal without a frame.
    void Go() { startSequence(Steps()); }
    Sequence Steps() {
        journal().push_back("first");
        co_await WaitForSeconds{1.0f};
        journal().push_back("after 1s");
        co_await WaitForSeconds{0.5f};
        journal().push_back("after 1.5s");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        scenes.add("One", [](Scene& s) { s.createObject("timed").addComponent<Timed>(); });
        scenes.add("Two", [](Scene&) {});
        ASSERT_TRUE(engine.loadNow("One"));
        engine.frame(0.1f);
        // A raw pointer, good only while this copy of scene One is loaded; a test that reloads
        // must look the component up again.
        timed = SceneObject::find("timed")->component<Timed>();
    }
    void run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
    Engine engine;
    test::CodeScenes scenes{engine};
    Timed* timed = nullptr;
};

TEST_F(SequenceTest, runs_its_first_step_at_once_and_the_rest_after_game_time) {
    timed->Go();
    EXPECT_EQ(journal(), std::vector<std::string>{"first"});
    run(9, 0.1f);  // 0.9 s
    EXPECT_EQ(journal().size(), 1u);
    run(1, 0.1f);  // 1.0 s
    EXPECT_EQ(journal().back(), "after 1s");
    // The second wait counts from the end of the first: five frames of 0.1 s make up its 0.5 s.
    run(5, 0.1f);
    EXPECT_EQ(journal().back(), "after 1.5s");
}

TEST_F(SequenceTest, the_frame_it_starts_in_does_not_count) {
    // Started between frames, the next frame's time is the first that counts: one frame of 1 s finishes the wait.
    timed->Go();
    run(1, 1.0f);
    EXPECT_EQ(journal().back(), "after 1s");
}

TEST_F(SequenceTest, stands_still_while_the_time_scale_is_zero) {
    timed->Go();
    Time::scale = 0.0f;
    // Ten seconds of real time, but none of game time.
    run(600, 1.0f / 60);
    EXPECT_EQ(journal(), std::vector<std::string>{"first"});
    Time::scale = 1.0f;
    run(1, 1.0f);
    EXPECT_EQ(journal().back(), "after 1s");
}

TEST_F(SequenceTest, half_speed_takes_twice_the_real_time) {
    timed->Go();
    Time::scale = 0.5f;
    // 19 frames of 0.1 s at half speed give 0.95 s of game time; two more bring it to 1.05 s.
    run(19, 0.1f);
    EXPECT_EQ(journal().size(), 1u);
    run(2, 0.1f);
    EXPECT_EQ(journal().back(), "after 1s");
}

TEST_F(SequenceTest, ends_with_its_object) {
    for (auto end : {std::function<void(Engine&)>([](Engine&) { SceneObject::find("timed")->setActive(false); }),
                     std::function<void(Engine&)>([](Engine&) { SceneObject::destroy(SceneObject::find("timed")); }),
                     std::function<void(Engine&)>([](Engine& e) { e.loadNow("Two"); })}) {
        journal().clear();
        // Reloading gives each round a fresh object, as the round before left its own inactive,
        // destroyed or unloaded.
        ASSERT_TRUE(engine.loadNow("One"));
        engine.frame(0.1f);
        SceneObject::find("timed")->component<Timed>()->Go();
        end(engine);
        // Three seconds, twice what the full sequence needs, so a surviving one would have written
        // its later steps.
        run(30, 0.1f);
        EXPECT_EQ(journal(), std::vector<std::string>{"first"});
    }
}

}  // namespace
}  // namespace hb
