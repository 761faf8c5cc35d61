/*
 * Feeds input events to a loaded level and checks which HUD controls are laid out and drawn
 * afterwards. Events wait in the static InputQueue until an engine frame takes them, and a UiLayer
 * collected from the scene then tells through rectOf() whether a control has a place.
 * TouchControl::inUse decides between the touch layout and the compact one. Because that flag and
 * the queue are static, the fixture resets both before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/InputEvent.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputQueue.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Intents.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TouchControl.h"
#include "platform/ui/UiLayer.h"

namespace hb {
namespace {

using K = InputEvent::Kind;

// One number fills both value and dx, so the same helper makes a stick's deflection and a mouse's
// movement. The fixed finger id makes a FingerDown and a later FingerUp the same touch.
InputEvent event(K kind, const char* key = "", float value = 0.0f) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    e.value = value;
    e.finger = 7;
    e.x = 5.0f;  // a corner with no control under it
    e.y = 5.0f;
    e.dx = value;
    return e;
}

/// The last input before a look at the HUD, and whether the touch controls show after it.
struct LastInput {
    const char* name;
    std::vector<InputEvent> events;
    bool touchShown;
};

// GoogleTest finds this overload by argument-dependent lookup and names the row in failure
// messages instead of dumping its bytes.
void PrintTo(const LastInput& row, std::ostream* os) { *os << row.name; }

// Each row ends with the input that should decide. The two stick rows lie on either side of the
// resting zone: 0.8 counts as use of the pad, while 0.05 is taken for drift and leaves the touch
// controls showing.
const LastInput kInputs[] = {
    {"nothing_yet", {}, false},
    {"a_finger", {event(K::FingerDown), event(K::FingerUp)}, true},
    {"a_finger_then_a_key", {event(K::FingerDown), event(K::FingerUp), event(K::KeyDown, "W"), event(K::KeyUp, "W")}, false},
    {"a_finger_then_the_mouse", {event(K::FingerDown), event(K::FingerUp), event(K::MouseMove, "", 12.0f)}, false},
    {"a_finger_then_a_click", {event(K::FingerDown), event(K::FingerUp), event(K::MouseDown), event(K::MouseUp)}, false},
    {"a_finger_then_a_pad_button", {event(K::FingerDown), event(K::FingerUp), event(K::PadButtonDown, "x")}, false},
    {"a_finger_then_a_stick", {event(K::FingerDown), event(K::FingerUp), event(K::PadAxis, "leftx", 0.8f)}, false},
    {"a_finger_then_a_resting_stick", {event(K::FingerDown), event(K::FingerUp), event(K::PadAxis, "leftx", 0.05f)}, true},
    {"a_key_then_a_finger", {event(K::KeyDown, "W"), event(K::KeyUp, "W"), event(K::FingerDown), event(K::FingerUp)}, true},
};

// A shipped level on foot with the real input system; the HUD as the player sees it after each kind of input.
class TouchControlsShown : public ::testing::TestWithParam<LastInput> {
protected:
    void SetUp() override {
        Preferences::use(store.get());
        InputQueue::drain();
        TouchControl::inUse = false;
        installSystems(engine, HostMode{true});
        engine.addSystem(std::make_unique<InputSystem>(engine));
        // The result converts to false on success. A fatal failure in SetUp() makes GoogleTest
        // skip the test body, so no test runs on a half-loaded level.
        ASSERT_FALSE(installContent(engine, HB_SOURCE_ASSETS));
        ASSERT_TRUE(engine.loadNow("Scene 1st"));
        engine.runStarts();
        // On foot, as the parking sequence leaves it.
        for (const char* canvas : {"Canvas", "CF2-Canvas"}) SceneObject::require(canvas).component<Canvas>()->enabled = true;
        SceneObject::require("RCCCanvas").component<Canvas>()->enabled = false;
    }
    void TearDown() override {
        TouchControl::inUse = false;
        InputQueue::drain();
        Preferences::use(nullptr);
    }
    // Null means the layer gave the control no place. The path itself must exist in the scene,
    // since the result of findPath() is dereferenced.
    const glm::vec4* rectOf(const UiLayer& layer, const char* path) {
        return layer.rectOf(*engine.scene().findPath(path));
    }

    // Declared before the engine and so destroyed after it.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
};

TEST_P(TouchControlsShown, touch_controls_show_only_while_touch_is_the_input_in_use) {
    // The driving UI's pedals too (over the walking controls here: only the look is under test).
    SceneObject::require("RCCCanvas").component<Canvas>()->enabled = true;
    // The row's events are queued together and handled in one frame, so the last of them has to
    // win within that frame.
    for (const InputEvent& e : GetParam().events) InputQueue::push(e);
    engine.frame(1.0f / 60.0f);
    const bool shown = GetParam().touchShown;
    const UiLayer layer = UiLayer::collect(engine.scene());

    for (const char* path : {"CF2-Canvas/Joystick", "CF2-Canvas/LookPad", "RCCCanvas/Gas", "RCCCanvas/Brake",
                             "RCCCanvas/SteerLeft", "RCCCanvas/SteerRight"})
        EXPECT_EQ(rectOf(layer, path) != nullptr, shown) << path;
    // The game's own flags stay as the game set them.
    for (const char* canvas : {"Canvas", "CF2-Canvas", "RCCCanvas"})
        EXPECT_TRUE(SceneObject::require(canvas).component<Canvas>()->enabled) << canvas;

    // The action buttons stay, full size for fingers, compact with their keys for the others.
    const glm::vec4* door = rectOf(layer, "Canvas/DoorButton");
    ASSERT_TRUE(door);
    // The full-size width is measured by raising the flag by hand and collecting a second layer.
    // The flag then goes back to the row's expected value before the first layer is drawn.
    TouchControl::inUse = true;
    const glm::vec4 full = *rectOf(UiLayer::collect(engine.scene()), "Canvas/DoorButton");
    TouchControl::inUse = shown;
    // z is the width. With touch in use both layers give the same width, so "smaller" is false;
    // otherwise the first one must be smaller.
    EXPECT_EQ(door->z < full.z, !shown) << "compact width " << door->z << " against " << full.z;
    UiDrawList drawn;
    layer.draw(drawn);
    const bool keyShown = std::any_of(drawn.begin(), drawn.end(), [](const UiDrawItem& i) { return i.text == "E"; });
    EXPECT_EQ(keyShown, !shown) << "the door key beside the compact door button";
}

INSTANTIATE_TEST_SUITE_P(LastInputs, TouchControlsShown, ::testing::ValuesIn(kInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture has no row, so GetParam() must not be called here.
TEST_F(TouchControlsShown, a_finger_on_a_hidden_joystick_finds_it_and_walks) {
    // The joystick has a rectangle only while the flag is up, so the lambda raises it to measure
    // and lowers it again. The finger then lands on a joystick that is hidden.
    const glm::vec4 pad = [&] {
        TouchControl::inUse = true;
        const glm::vec4 r = *rectOf(UiLayer::collect(engine.scene()), "CF2-Canvas/Joystick");
        TouchControl::inUse = false;
        return r;
    }();
    InputEvent finger = event(K::FingerDown);
    finger.x = pad.x + pad.z / 2.0f;
    // Rectangles and events measure y from opposite edges of the screen. On a height of 720, a pad
    // with y 100 and height 200 has its centre at 200, which is 520 for the event.
    finger.y = static_cast<float>(Screen::height) - (pad.y + pad.w / 2.0f);
    InputQueue::push(finger);
    finger.kind = K::FingerMove;
    // Up the screen is a smaller y for events, so a push to the top edge of the pad has a negative
    // dy and yet must give a positive walk.
    finger.y -= pad.w / 2.0f;
    finger.dy = -pad.w / 2.0f;
    InputQueue::push(finger);
    engine.frame(1.0f / 60.0f);
    EXPECT_GT(Intents::walk().move.y, 0.5f) << "the first touch both shows the joystick and pushes it";
    finger.kind = K::FingerUp;
    InputQueue::push(finger);
    engine.frame(1.0f / 60.0f);
}

TEST_F(TouchControlsShown, a_rebound_key_shows_on_its_compact_button) {
    // An empty list takes the button off its old key. No frame is needed: SetUp() left touch out
    // of use, so the buttons are collected compact, with their keys.
    ActionKeys::bind("e", {});
    ActionKeys::bind("R", {"DoorButton"});
    UiDrawList drawn;
    UiLayer::collect(engine.scene()).draw(drawn);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const UiDrawItem& i) { return i.text == "R"; }));
    EXPECT_FALSE(std::any_of(drawn.begin(), drawn.end(), [](const UiDrawItem& i) { return i.text == "E"; }));
}

}  // namespace
}  // namespace hb
