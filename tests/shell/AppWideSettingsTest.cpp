/*
 * Checks what reaches beyond one scene: the static time scale and frame-rate target, the
 * registered UIManager, and objects that survive a scene change. The fixture registers small
 * scenes built in code; each test loads them with loadNow and steps engine.frame by hand. Results
 * are read from Time, from the log sink or from the objects of the live scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/RingLog.h"
#include "platform/core/CoreFixture.h"
#include "shell/DontDestroyOnload.h"
#include "shell/UIManager.h"

namespace hb {
namespace {

class AppWideSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log gets the address of a fixture member, so TearDown has to take the sink out again
        // before the fixture is destroyed.
        Log::addSink(&log);
        scenes.add("Menu", [](Scene& s) { s.createObject("UI").addComponent<UIManager>(); });
        scenes.add("Keeper", [](Scene& s) {
            auto& o = s.createObject("Keep");
            o.addComponent<DontDestroyOnload>();
            s.createObject("Child", &o);
            s.createObject("UI").addComponent<UIManager>();
        });
        scenes.add("Plain", [](Scene& s) { s.createObject("Nothing"); });
    }
    void TearDown() override { Log::removeSink(&log); }
    long count(const std::string& line) const {
        const auto lines = log.lines();
        return std::count(lines.begin(), lines.end(), line);
    }
    RingLog log;
    Engine engine;
    // Takes the engine by reference and so has to be declared after it.
    test::CodeScenes scenes{engine};
};

TEST_F(AppWideSettingsTest, ui_manager_resets_the_time_scale_on_creation_and_targets_60_before_its_first_frame) {
    // Stands for a pause left behind by an earlier scene; loading alone has to bring it back to 1.
    Time::scale = 0.0f;
    ASSERT_TRUE(engine.loadNow("Menu"));
    EXPECT_EQ(Time::scale, 1.0f);
    EXPECT_EQ(Time::targetFrameRate, -1) << "the target is set before the first frame, not on creation";
    engine.frame(1.0f / 60);
    EXPECT_EQ(Time::targetFrameRate, 60);
}

TEST_F(AppWideSettingsTest, ui_manager_logs_the_frame_rate_target_on_every_frame_and_follows_a_change) {
    ASSERT_TRUE(engine.loadNow("Menu"));
    // Drops the lines written while loading, so the comparison sees just the five frames: one "60"
    // each and nothing else.
    log.clear();
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(log.lines(), std::vector<std::string>(5, "60"));
    Time::targetFrameRate = 144;
    engine.frame(1.0f / 60);
    EXPECT_EQ(log.lines().back(), "144");
    Time::scale = 0.0f;
    engine.frame(1.0f / 60);
    EXPECT_EQ(log.lines().back(), "144") << "the line is written also while game time stands still";
}

TEST_F(AppWideSettingsTest, ui_manager_instance_is_the_first_live_one_and_passes_on_with_its_scene) {
    EXPECT_EQ(UIManager::Instance(), nullptr);
    ASSERT_TRUE(engine.loadNow("Keeper"));
    UIManager* first = UIManager::Instance();
    ASSERT_NE(first, nullptr);
    // A second UIManager in the same scene leaves the first one registered.
    auto& second = engine.scene().createObject("UI2").addComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(), first);

    ASSERT_TRUE(engine.loadNow("Menu"));
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_NE(UIManager::Instance(), &second);
    EXPECT_EQ(UIManager::Instance()->object().scene().name(), "Menu");
    ASSERT_TRUE(engine.loadNow("Plain"));
    EXPECT_EQ(UIManager::Instance(), nullptr);
}

TEST_F(AppWideSettingsTest, each_load_of_a_scene_with_dont_destroy_onload_adds_one_more_survivor_with_its_children) {
    for (int loads = 1; loads <= 3; ++loads) {
        // Survivors of earlier rounds ride along through both loads, and no copy replaces another:
        // after round 3 the Plain scene holds three "Keep" objects, each with its "Child".
        ASSERT_TRUE(engine.loadNow("Keeper"));
        ASSERT_TRUE(engine.loadNow("Plain"));
        int keepers = 0, children = 0;
        for (const auto& o : engine.scene().objects()) {
            keepers += o->name() == "Keep";
            children += o->name() == "Child";
        }
        EXPECT_EQ(keepers, loads);
        EXPECT_EQ(children, loads);
        EXPECT_EQ(SceneObject::find("UI"), nullptr) << "objects without it go with their scene";
    }
}

}  // namespace
}  // namespace hb
