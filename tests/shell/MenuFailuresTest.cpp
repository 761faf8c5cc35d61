/*
 * Checks how the menu scripts behave when objects they look up are missing, and how a level button
 * behaves when all is there. The scenes are built in code with chosen parts left out, and progress
 * lives in an in-memory store that Preferences points to during each test. Handlers are pressed by
 * name under the guard or called directly; the tests then read the store, the audio log and the
 * current scene.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Guard.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "shell/LevelSelectionScript.h"
#include "shell/MainMenuScript.h"

namespace hb {
namespace {

/// Runs a handler as a button does: a missing object ends it with a logged line.
void press(Component& c, const char* handler) { runGuarded(handler, [&] { c.type().handler(handler)->call(c); }); }

/// What the scenes leave out: a lock icon, the click sound, the exit panel.
struct Omit {
    // Zero leaves nothing out: selection() builds levels 2 to 8, so 0 matches none of them.
    int lockHolder = 0;     // level whose holder object "N" is missing
    int lockChild = 0;      // level whose holder has no first child
    bool buttonSound = false;
};

class MenuFailuresTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioLog::reset();
        // Preferences is handed a raw pointer to the fixture's store, which is why TearDown sets
        // it back to null before the store goes.
        Preferences::use(store.get());
        scenes.add("Scene 1st", [](Scene& s) { s.createObject("Level 1"); });
        scenes.add("Scene 2nd", [](Scene& s) { s.createObject("Level 2"); });
        scenes.add("Menu", [](Scene& s) {
            s.createObject("ButtonSound").addComponent<AudioSource>().clip = "click";
            s.createObject("Menu").addComponent<MainMenuScript>();
        });
    }
    void TearDown() override { Preferences::use(nullptr); }
    void selection(Omit omit) {
        // The builder runs later, inside loadNow, so it takes its own copy of omit.
        scenes.add("Selection", [omit](Scene& s) {
            if (!omit.buttonSound) s.createObject("ButtonSound").addComponent<AudioSource>().clip = "click";
            for (int n = 2; n <= 8; ++n) {
                if (n == omit.lockHolder) continue;
                auto& holder = s.createObject(std::to_string(n));
                if (n != omit.lockChild) s.createObject("Lock", &holder).addComponent<Image>();
            }
            auto& loading = s.createObject("Loading");
            loading.setActive(false);
            s.createObject("Selection").addComponent<LevelSelectionScript>().Loading = &loading;
        });
        ASSERT_TRUE(engine.loadNow("Selection"));
        engine.frame(1.0f / 60);
    }
    // "#0" picks the holder's first child by position. Don't ask for a level whose holder or lock
    // was left out: the result of the lookup is used without a check.
    bool lockShown(int level) {
        return engine.scene().findPath(std::to_string(level) + "/#0")->component<Image>()->enabled;
    }
    // Works only while the Selection scene is loaded, as the object is looked up again on each
    // call.
    LevelSelectionScript& script() { return *SceneObject::find("Selection")->component<LevelSelectionScript>(); }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
    test::CodeScenes scenes{engine};
};

TEST_F(MenuFailuresTest, a_missing_lock_icon_ends_the_pass_there_and_later_icons_keep_their_look) {
    struct Case {
        Omit omit;
        const char* what;
    };
    for (const Case& c : {Case{{4, 0, false}, "no object \"4\""}, Case{{0, 4, false}, "\"4\" without a first child"}}) {
        // Every level is stored as open, so a full pass would hide all the locks. It goes upwards
        // and stops at 4: 2 and 3 lose their lock, 5 to 8 keep theirs although they are open.
        for (int n = 2; n <= 8; ++n) Preferences::setInt("Level" + std::to_string(n), 1);
        selection(c.omit);
        EXPECT_FALSE(lockShown(2)) << c.what;
        EXPECT_FALSE(lockShown(3)) << c.what;
        for (int n = 5; n <= 8; ++n) EXPECT_TRUE(lockShown(n)) << c.what << ", level " << n;
    }
}

TEST_F(MenuFailuresTest, without_the_click_sound_a_level_button_does_nothing_at_all) {
    selection({0, 0, true});
    press(script(), "Button1");
    engine.frame(1.0f / 60);
    // The sound is needed before anything else happens, so no progress is stored, the overlay
    // stays inactive and no load follows in the next frame.
    EXPECT_EQ(Preferences::getInt("Level1"), 0);
    EXPECT_FALSE(SceneObject::find("Loading"));
    EXPECT_EQ(engine.scene().name(), "Selection");
}

TEST_F(MenuFailuresTest, a_level_loads_as_the_frame_of_its_button_ends_with_the_overlay_up) {
    Preferences::setInt("Level2", 1);
    selection({});
    script().Button2();
    EXPECT_EQ(Preferences::getInt("2Level2"), 1);
    // Has to be checked before the frame, because that frame replaces the scene and its overlay.
    EXPECT_TRUE(engine.scene().findIncludingInactive("Loading")->activeSelf());
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.scene().name(), "Scene 2nd");
}

TEST_F(MenuFailuresTest, main_menu_without_an_exit_panel_or_an_ad_service_only_clicks) {
    Time::scale = 0.0f;
    ASSERT_TRUE(engine.loadNow("Menu"));
    engine.frame(1.0f / 60);
    EXPECT_EQ(Time::scale, 1.0f);
    auto& menu = *SceneObject::find("Menu")->component<MainMenuScript>();
    press(menu, "Exitbutton");
    press(menu, "Nobutton");
    // One click for each of the two handlers; SetUp resets the audio log, so the count starts at
    // zero.
    EXPECT_EQ(AudioLog::plays("ButtonSound"), 2);
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.scene().name(), "Menu");
    EXPECT_FALSE(engine.quitRequested());
}

}  // namespace
}  // namespace hb
