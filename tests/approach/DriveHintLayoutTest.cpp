/*
 * Lays out the real first level's UI in several window sizes and UI scales, and checks that two
 * hints cover none of the controls, panels or the ad banner around them. SetUp fixes the window,
 * loads the scene and reserves the banner's corner; each test then switches on what it needs,
 * collects a UiLayer and compares rectangles from it. No frame is run, so whatever should be
 * showing is activated by hand. All rectangles are x, y, width, height in pixels from the bottom
 * left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdScreen.h"
#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/TouchControl.h"
#include "platform/ui/UiLayer.h"

namespace hb {
namespace {

/// A window the game may be played in, and the player's UI scale.
struct Window {
    int width, height;
    float uiScale;
};

// GoogleTest finds this through the argument's namespace and uses it to name the window when a
// test fails, so it has to stay in the same namespace as Window.
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height << " at " << w.uiScale; }

const Window kWindows[] = {
    {1280, 720, 1.0f}, {1024, 768, 1.0f}, {1920, 1080, 1.0f}, {800, 600, 1.0f},  {640, 480, 1.0f},
    {480, 800, 1.0f},  {2560, 1080, 1.0f}, {1280, 720, 1.5f}, {1024, 768, 1.5f}, {1280, 720, 0.8f},
};

// Two rectangles overlap when they cross on both axes. The comparisons are strict, so shared edges
// are allowed: with a = 0,0 10x10 and b = 10,0 5x5, b.x < a.x + a.z is 10 < 10, which is false.
bool overlaps(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

std::string show(const glm::vec4& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.z) + "x" + std::to_string(r.w);
}

// Level 1's driving UI at the start, with the parking bar showing and the small banner in its corner.
class DriveHintLayout : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        // The store, window size and scale are set before the scene loads, so whatever reads them
        // during loading or in the starts already sees this case's values.
        Preferences::use(store.get());
        Screen::width = GetParam().width;
        Screen::height = GetParam().height;
        Canvas::playerScale = GetParam().uiScale;
        installSystems(engine, HostMode{true});
        ASSERT_FALSE(installContent(engine, HB_SOURCE_ASSETS));
        ASSERT_TRUE(engine.loadNow("Scene 1st"));
        engine.runStarts();
        engine.scene().findPath("End Point/ParkingCanvas/Slider")->setActive(true);
        BannerOnScreen banner;
        banner.size = AdSize::banner();
        banner.corner = AdCorner::TopRight;
        // As the ads system reserves it: flipped to the UI's bottom-left pixels.
        const glm::vec4 r = AdOverlay::bannerRect(banner);
        // The overlay measures y from the top and the UI from the bottom, so the new y is the
        // height left below the banner: in a window 720 high, a banner 50 high at y = 0 moves to
        // 720 - 0 - 50 = 670.
        SafeArea::reserve({{r.x, static_cast<float>(Screen::height) - r.y - r.w, r.z, r.w}});
    }
    // These settings are static and outlive the test's engine, so they are put back for the tests
    // that follow.
    void TearDown() override {
        SafeArea::reserve({});
        Canvas::playerScale = 1.0f;
        TouchControl::inUse = false;
        Preferences::use(nullptr);
    }
    /// The HUD's rectangle of an object, laid out now (bottom-left pixels).
    glm::vec4 rectOf(const UiLayer& layer, const char* path) {
        // The path must name an object in the scene. One that has no rectangle in the layer
        // records a failure and counts as an empty rectangle, so the remaining checks still run.
        const glm::vec4* r = layer.rectOf(*engine.scene().findPath(path));
        EXPECT_TRUE(r) << path << " is not laid out";
        return r ? *r : glm::vec4(0.0f);
    }

    // Declared before the engine so that it is destroyed after it.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
};

TEST_P(DriveHintLayout, the_drive_hint_keeps_clear_of_the_buttons_the_bar_and_the_banner) {
    for (const bool touch : {false, true}) {
        TouchControl::inUse = touch;
        // Collected again on each pass, after the flag is set, so the rectangles belong to the
        // control scheme being checked.
        const UiLayer layer = UiLayer::collect(engine.scene());
        const glm::vec4 hint = rectOf(layer, "RCCCanvas/DriveHint");
        const glm::vec4 screen{0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
        EXPECT_GE(hint.x, screen.x) << "touch " << touch;
        // In a window 480 wide, a hint that starts at x = 40 may be at most 440 wide.
        EXPECT_LE(hint.x + hint.z, screen.z) << "touch " << touch;
        for (const char* other : {"RCCCanvas/PauseButton", "RCCCanvas/RestartButton", "RCCCanvas/ResetButton",
                                  "End Point/ParkingCanvas/Slider", "MiniMapCanvas/MiniMap"}) {
            const glm::vec4 r = rectOf(layer, other);
            EXPECT_FALSE(overlaps(hint, r)) << other << " " << show(r) << " under the hint " << show(hint)
                                            << (touch ? " on touch" : "");
        }
        for (const glm::vec4& banner : SafeArea::reserved())
            EXPECT_FALSE(overlaps(hint, banner)) << "the banner " << show(banner) << ", the hint " << show(hint);
    }
}

TEST_P(DriveHintLayout, the_police_hint_keeps_clear_of_the_hud_top_row_and_the_alarm) {
    // On foot, with the alarm running and the warning up.
    SceneObject::require("RCCCanvas").component<Canvas>()->enabled = false;
    // The same two canvases change places when the parking sequence ends and the player starts
    // walking.
    SceneObject::require("Canvas").component<Canvas>()->enabled = true;
    engine.scene().findPath("Canvas/PoliceHint")->setActive(true);
    engine.scene().findPath("Canvas/PanelImage")->setActive(true);
    // Has to come after the switches above, so that the layout includes the warning and the alarm
    // panel.
    const UiLayer layer = UiLayer::collect(engine.scene());
    const glm::vec4 hint = rectOf(layer, "Canvas/PoliceHint");
    for (const char* other : {"Canvas/PauseButton", "Canvas/RestartButton", "Canvas/LootBar", "Canvas/PanelImage",
                              "Canvas/ScorePanel", "MiniMapCanvas/MiniMap"}) {
        const glm::vec4 r = rectOf(layer, other);
        EXPECT_FALSE(overlaps(hint, r)) << other << " " << show(r) << " under the warning " << show(hint);
    }
}

// Test names may hold only letters, digits and underscores and must differ, so the scale is
// written in hundredths: 1280x720 gives 1280x720_at_100, 1280x720_at_150 and 1280x720_at_80.
INSTANTIATE_TEST_SUITE_P(Windows, DriveHintLayout, ::testing::ValuesIn(kWindows), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_at_" +
           std::to_string(static_cast<int>(info.param.uiScale * 100.0f));
});

}  // namespace
}  // namespace hb
