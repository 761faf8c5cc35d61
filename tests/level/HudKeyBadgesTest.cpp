/*
 * Checks, for eight HUD buttons of level 1, that a key text is drawn on or beside the button, that
 * it goes away once touch is in use, and that it follows a rebound key. Each row runs both tests
 * on a freshly loaded scene in which, of the two canvases, just the row's own is enabled. The text
 * is looked for in the draw list, so layout and drawing take part in the check. The current store,
 * the touch flag and the key bindings outlive a test, which is why teardown puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TouchControl.h"
#include "platform/ui/UiLayer.h"

namespace hb {
namespace {

/// A HUD button of a shipped level and the key its badge shows with the default keys.
struct BadgedButton {
    const char* path;
    const char* key;
};

void PrintTo(const BadgedButton& row, std::ostream* os) { *os << row.path; }

const BadgedButton kButtons[] = {
    {"RCCCanvas/PauseButton", "Esc"},   {"RCCCanvas/RestartButton", "R"}, {"RCCCanvas/ResetButton", "T"},
    {"Canvas/PauseButton", "Esc"},      {"Canvas/RestartButton", "R"},    {"Canvas/DoorButton", "E"},
    {"Canvas/PickHandButton", "Q"},     {"Canvas/DropHandButton", "G"},
};

// Rectangles are x, y, width, height. The comparisons are strict, so rectangles that share just an
// edge do not overlap: (0, 0, 10, 10) and (10, 0, 5, 5) give false because 10 < 10 fails, while
// moving the second to x = 9 gives true.
bool overlaps(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// Level 1 with only the canvas of the button under test on, laid out and drawn as a keyboard player sees it.
class HudKeyBadges : public ::testing::TestWithParam<BadgedButton> {
protected:
    void SetUp() override {
        Preferences::use(store.get());
        TouchControl::inUse = false;
        Screen::width = 1280;
        Screen::height = 720;
        installSystems(engine, HostMode{true});
        ASSERT_FALSE(installContent(engine, HB_SOURCE_ASSETS));
        ASSERT_TRUE(engine.loadNow("Scene 1st"));
        engine.runStarts();
        const std::string path = GetParam().path;
        // "Canvas/DoorButton" gives "Canvas", so "Canvas" is switched on and "RCCCanvas" off. Both
        // hold a PauseButton with the same key, and with both on the badge of one could answer for
        // the other.
        const std::string shown = path.substr(0, path.find('/'));
        for (const char* canvas : {"Canvas", "RCCCanvas"})
            SceneObject::require(canvas).component<Canvas>()->enabled = shown == canvas;
    }
    void TearDown() override {
        TouchControl::inUse = false;
        ActionKeys::use(Bindings());
        // The store is a member of the fixture and dies with it, so the static pointer to it must
        // be cleared first.
        Preferences::use(nullptr);
    }
    /// Whether a text `key` is drawn on or at the corner of the button.
    bool badgeShows(const std::string& key) {
        const UiLayer layer = UiLayer::collect(engine.scene());
        // Layout rectangles count y from the bottom, so the top edge is the height minus y minus
        // the rectangle's own height: at 720, a button with y 20 and height 50 starts at 720 - 20
        // - 50 = 650.
        const glm::vec4* at = layer.rectOf(*engine.scene().findPath(GetParam().path));
        if (!at) return false;
        // The draw list counts from the top.
        const glm::vec4 button{at->x, static_cast<float>(Screen::height) - at->y - at->w, at->z, at->w};
        UiDrawList drawn;
        layer.draw(drawn);
        for (const UiDrawItem& item : drawn)
            if (item.kind == UiDrawItem::Kind::Text && item.text == key && overlaps(item.rect, button)) return true;
        return false;
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
};

TEST_P(HudKeyBadges, every_hud_button_shows_the_key_that_presses_it_off_touch) {
    EXPECT_TRUE(badgeShows(GetParam().key));
    // No reload is needed after the flag changes, as each `badgeShows` call collects the layout
    // and draws it anew.
    TouchControl::inUse = true;
    EXPECT_FALSE(badgeShows(GetParam().key)) << "a finger needs no key";
}

TEST_P(HudKeyBadges, a_rebound_key_shows_in_the_badge) {
    const std::string path = GetParam().path;
    const std::string button = path.substr(path.find('/') + 1);
    Bindings rebound;
    for (const PlayerAction& action : kPlayerActions) {
        // An action can name two buttons, so both slots are compared; the assertion stops the test
        // if the new key is refused.
        if (action.buttons[0] == button || action.buttons[1] == button) {
            ASSERT_TRUE(rebound.bind(action.name, BindSlot::Key, "K").bound) << action.name;
        }
    }
    ActionKeys::use(rebound);
    EXPECT_TRUE(badgeShows("K"));
    // The old key must be gone too: the badge swaps its text and does not add a second one.
    EXPECT_FALSE(badgeShows(GetParam().key));
}

// GoogleTest takes only letters, digits and underscores in these names, so "Canvas/DoorButton"
// becomes "Canvas_DoorButton". The canvas part stays in, since the button names alone repeat.
INSTANTIATE_TEST_SUITE_P(Buttons, HudKeyBadges, ::testing::ValuesIn(kButtons), [](const auto& info) {
    std::string name = info.param.path;
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
});

}  // namespace
}  // namespace hb
