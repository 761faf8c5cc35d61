/*
 * Checks which HUD button a key, a gamepad button or a loss of focus presses, and what holds such
 * a press back. The fixture builds five buttons with a press counter behind each; tests queue
 * events, run a frame and compare the counters. Nothing clears the counters within a test, so a
 * later expectation also covers the presses before it.
 */
#include <gtest/gtest.h>

#include <map>

#include "InputFixture.h"
#include "platform/ui/UiPanel.h"

namespace hb {
namespace {

const char* const hudButtons[] = {"DoorButton", "PickItemsButton", "PickHandButton", "DropHandButton", "PauseButton"};

class ActionKeyFixture : public test::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        hud = &canvas("HUD");
        float x = 0.0f;
        for (const char* name : hudButtons) {
            auto& target = counter(std::string(name) + "Handler");
            // Buttons are 0.1 wide and start 0.2 apart, so they never overlap; the fifth spans 0.8
            // to 0.9.
            buttons[name] = &button(name, *hud, target, {x, 0}, {x + 0.1f, 0.1f});
            counters[name] = &target;
            x += 0.2f;
        }
    }
    /// Which button handlers ran, by button name.
    std::map<std::string, int> hits() const {
        // Handlers that did not run are left out, so comparing with a one-entry map also proves
        // that the other buttons stayed untouched.
        std::map<std::string, int> out;
        for (const auto& [name, c] : counters)
            if (c->hits) out[name] = c->hits;
        return out;
    }
    SceneObject* hud = nullptr;
    std::map<std::string, Button*> buttons;
    std::map<std::string, test::PressCounter*> counters;
};

// One input and the HUD button it must press; gamepad picks a pad event over a keyboard one, since
// "a" can name either.
struct KeyCase {
    const char* key;
    bool gamepad;
    const char* button;
};

const KeyCase keyCases[] = {
    {"E", false, "DoorButton"},         {"F", false, "PickItemsButton"}, {"q", false, "PickHandButton"},
    {"G", false, "DropHandButton"},     {"Escape", false, "PauseButton"}, {"a", true, "DoorButton"},
    {"x", true, "PickItemsButton"},     {"y", true, "PickHandButton"},    {"b", true, "DropHandButton"},
    {"start", true, "PauseButton"},
};

class ActionKey : public ActionKeyFixture, public ::testing::WithParamInterface<KeyCase> {};

// Sends a press without a release, so the button has to react to the key going down.
TEST_P(ActionKey, presses_exactly_its_named_button) {
    const KeyCase& c = GetParam();
    if (c.gamepad) pad(c.key);
    else key(c.key);
    frame();
    EXPECT_EQ(hits(), (std::map<std::string, int>{{c.button, 1}})) << c.key;
}

INSTANTIATE_TEST_SUITE_P(Defaults, ActionKey, ::testing::ValuesIn(keyCases));

using ActionKeyRules = ActionKeyFixture;

TEST_F(ActionKeyRules, respect_interactable_and_visibility_like_a_touch) {
    buttons["DoorButton"]->interactable = false;
    key("E");
    frame();
    EXPECT_TRUE(hits().empty()) << "a non-interactable button ignores its key";

    buttons["DoorButton"]->interactable = true;
    // Switches off the Canvas component while its object stays active, so the key must respect the
    // component's own flag.
    hud->component<Canvas>()->enabled = false;
    key("E");
    frame();
    EXPECT_TRUE(hits().empty()) << "a hidden canvas's button can't be pressed";

    hud->component<Canvas>()->enabled = true;
    // The repeat follows a real press in the same frame. A total of one shows that the repeat is
    // dropped and that the two refused presses above were not saved up.
    auto repeat = event(InputEvent::Kind::KeyDown, "E");
    repeat.repeat = true;
    key("E");
    InputQueue::push(repeat);
    frame();
    EXPECT_EQ(hits(), (std::map<std::string, int>{{"DoorButton", 1}})) << "auto-repeat presses nothing more";
}

TEST_F(ActionKeyRules, can_be_rebound_and_unbound) {
    // Binds "R" but sends "r", and looks up "e" after unbinding "E", so key names must match in
    // either case. An empty list removes the binding, after which the lookup gives null.
    ActionKeys::bind("R", {"DoorButton"});
    ActionKeys::bind("E", {});
    key("E");
    key("r");
    frame();
    EXPECT_EQ(hits(), (std::map<std::string, int>{{"DoorButton", 1}}));
    EXPECT_EQ(ActionKeys::buttonsFor("e"), nullptr);
}

TEST_F(ActionKeyRules, with_a_panel_open_reach_only_that_panels_buttons) {
    auto& overlay = canvas("Overlay", 1);
    auto& panel = image("PausePanel", overlay, {0.3f, 0.3f}, {0.7f, 0.7f});
    panel.addComponent<UiPanel>();
    // This counter is not in the fixture's map, so hits() covers the HUD alone and resume is
    // checked separately.
    auto& resume = counter("ResumeHandler");
    button("Resume", panel, resume);
    key("E");
    key("Escape");
    frame();
    EXPECT_TRUE(hits().empty()) << "HUD buttons under the panel stay untouched";
    EXPECT_EQ(resume.hits, 1) << "Esc resumes while the pause panel is up";

    // With the panel inactive the same key falls back to its HUD button, so the target is chosen
    // at the time of the press.
    panel.setActive(false);
    key("Escape");
    frame();
    EXPECT_EQ(hits(), (std::map<std::string, int>{{"PauseButton", 1}}));
}

TEST_F(ActionKeyRules, losing_focus_pauses) {
    InputQueue::push(event(InputEvent::Kind::FocusLost));
    frame();
    EXPECT_EQ(hits(), (std::map<std::string, int>{{"PauseButton", 1}}));
}

}  // namespace
}  // namespace hb
