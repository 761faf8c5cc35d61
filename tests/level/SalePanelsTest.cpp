/*
 * Runs the sale buttons of four shipped levels and checks what is left when an object the sale
 * needs is missing. Setup loads the level and presses PickItems at the hand-over point, which
 * opens the sell panel, and the test then calls the sale handler by name. Deactivating an object
 * makes its lookup throw MissingObject, so the score, the panel and the sound log show how far the
 * sale got.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/audio/AudioLog.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

struct Sale {
    const char* scene;
    const char* handler;
    const char* button;  // the button the sale frees; its absence ends the sale before the award
    const char* panel;
    bool clicks;         // only the ordinary levels' sale buttons click
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing parameter instead
// of the raw bytes of the struct.
void PrintTo(const Sale& s, std::ostream* os) { *os << s.scene << " " << s.handler; }

const Sale kSales[] = {{"Scene 1st", "FruitPanelButton", "Button1", "FruitPanel", true},
                       {"Scene 5th", "StatuePanelButton", "Button3", "StatuePanel", true},
                       {"Scene 3rd", "BooksPanelButton", "Button2", "BookPanel", false},
                       {"Scene 7th", "FruitPanelButton", "Button1", "FruitPanel", false}};

class SalePanels : public ::testing::TestWithParam<Sale> {
protected:
    void SetUp() override {
        // The in-memory store must be in place before the level starts, so that the score and keys
        // written below stay out of any saved preferences.
        Preferences::use(store.get());
        installSystems(engine, HostMode{true});
        ASSERT_FALSE(installContent(engine, HB_SOURCE_ASSETS));
        ASSERT_TRUE(engine.loadNow(GetParam().scene));
        engine.runStarts();
        Preferences::setInt(kScoreKey, 100);
        Preferences::setInt(kHandOverKey, 1);
        call("PickItems");
        // Drops the sounds of the setup press, so the counts in the tests belong to the sale
        // alone.
        AudioLog::reset();
    }
    void TearDown() override { Preferences::use(nullptr); }

    void call(const char* handler) {
        // Takes the first component of the GameManager object, so the level's manager has to be
        // first on it.
        Component& manager = *SceneObject::require("GameManager").components().front();
        manager.type().handler(handler)->call(manager);
    }

    // Declared before the engine and so destroyed after it; TearDown has already detached it from
    // Preferences by then.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
};

TEST_P(SalePanels, a_missing_button_to_free_ends_the_sale_before_the_award) {
    const Sale& s = GetParam();
    SceneObject::require(s.button).setActive(false);
    EXPECT_THROW(call(s.handler), MissingObject);
    EXPECT_EQ(Preferences::getInt(kScoreKey), 100);
    EXPECT_TRUE(SceneObject::find(s.panel)) << "the panel stays open";
    EXPECT_EQ(AudioLog::plays("ButtonSound"), s.clicks ? 1 : 0) << "the click comes first";
}

TEST_P(SalePanels, a_missing_click_sound_ends_an_ordinary_sale_at_once_and_no_other) {
    const Sale& s = GetParam();
    SceneObject::require("ButtonSound").setActive(false);
    if (s.clicks) {
        EXPECT_THROW(call(s.handler), MissingObject);
        EXPECT_EQ(Preferences::getInt(kScoreKey), 100);
        EXPECT_TRUE(SceneObject::find(s.panel));
    } else {
        call(s.handler);
        // The sale does not look up the click sound in these levels, so it runs through to the
        // award and closes its panel.
        EXPECT_GT(Preferences::getInt(kScoreKey), 100);
        EXPECT_FALSE(SceneObject::find(s.panel));
    }
}

// Names become Sale1 to Sale4, since the index counts from 0. The scene names contain spaces,
// which GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Levels, SalePanels, ::testing::ValuesIn(kSales),
                         [](const auto& info) { return std::string("Sale") + std::to_string(info.index + 1); });

}  // namespace
}  // namespace hb
