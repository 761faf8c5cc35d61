/*
 * Plays the eight level scenes through the input queue and checks how the pause, outcome and sale
 * panels share keys, pad, mouse and touch with the walking player. A test pushes events, runs a
 * frame in which they are read, and then looks at which panels are active, the time scale, the
 * walk and look intents, the stored score or the name of the current scene. The queue, the touch
 * flag and the current store outlive a test, so setup and teardown empty or reset them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/InputEvent.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputQueue.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Intents.h"
#include "platform/input/MouseLook.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TouchControl.h"
#include "platform/ui/UiLayer.h"
#include "platform/ui/UiPanel.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

using K = InputEvent::Kind;

struct Level {
    const char* scene;
    const char* next;  // where the level-won panel's next button goes
};

void PrintTo(const Level& level, std::ostream* os) { *os << level.scene; }

// Each level leads to the one after it; the last leads to "The End", which is a scene name like
// the others.
const Level kLevels[] = {{"Scene 1st", "Scene 2nd"}, {"Scene 2nd", "Scene 3rd"}, {"Scene 3rd", "Scene 4th"},
                         {"Scene 4th", "Scene 5th"}, {"Scene 5th", "Scene 6th"}, {"Scene 6th", "Scene 7th"},
                         {"Scene 7th", "Scene 8th"}, {"Scene 8th", "The End"}};

// The shipped level scenes with the real input system: keys, pad buttons, clicks and touches go through the queue as
// the window loop pushes them.
class LevelPanelsInput : public ::testing::TestWithParam<Level> {
protected:
    void SetUp() override {
        Preferences::use(store.get());
        // Events still queued from before would be read in this test's first frame.
        InputQueue::drain();
        installSystems(engine, HostMode{true});
        engine.addSystem(std::make_unique<InputSystem>(engine));
        ASSERT_FALSE(installContent(engine, HB_SOURCE_ASSETS));
        ASSERT_TRUE(engine.loadNow(GetParam().scene));
        engine.runStarts();
        // The HUD as the parking sequence leaves it: the player walks.
        SceneObject::require("Canvas").component<Canvas>()->enabled = true;
        SceneObject::require("CF2-Canvas").component<Canvas>()->enabled = true;
    }
    void TearDown() override {
        TouchControl::inUse = false;
        InputQueue::drain();
        Preferences::use(nullptr);
    }

    static void push(K kind, std::string key = {}) {
        InputEvent e;
        e.kind = kind;
        e.key = std::move(key);
        InputQueue::push(e);
    }
    // Down and up go into one frame, so this is a tap and nothing stays held afterwards. To hold a
    // key, push its KeyDown alone and push the KeyUp later, as the walking checks do.
    void key(const std::string& name) {
        push(K::KeyDown, name);
        push(K::KeyUp, name);
        frame();
    }
    void pad(const std::string& name) {
        push(K::PadButtonDown, name);
        push(K::PadButtonUp, name);
        frame();
    }
    /// A press and release at the centre of the object as the player sees it, by mouse or by finger.
    void tap(const char* path, K down, K up) {
        SceneObject* o = engine.scene().findPath(path);
        ASSERT_TRUE(o) << path;
        // The layout is collected again at each tap because panels open and close between taps; an
        // object without a rectangle fails here and is not clicked blindly.
        const UiLayer layer = UiLayer::collect(engine.scene());
        const glm::vec4* r = layer.rectOf(*o);
        ASSERT_TRUE(r) << path << " is not on screen";
        // Both the mouse button and the finger id are filled in, so one loop serves mouse and
        // touch. The down and the up carry the same id and point, and so belong together as one
        // press.
        for (K kind : {down, up}) {
            InputEvent e;
            e.kind = kind;
            e.button = 1;
            e.finger = 3;
            e.x = r->x + r->z / 2.0f;
            // Events count y from the top and the layout from the bottom. On a screen 720 high, a
            // rectangle with y 100 and height 40 has its centre at 120, so the event goes to 720 -
            // 120 = 600.
            e.y = static_cast<float>(Screen::height) - (r->y + r->w / 2.0f);
            InputQueue::push(e);
        }
        frame();
    }
    void frame() { engine.frame(1.0f / 60.0f); }
    // Hidden panels are still in the scene, so the search includes inactive objects; a name that
    // is not found counts as not active.
    bool active(const char* name) {
        const SceneObject* o = engine.scene().findIncludingInactive(name);
        return o && o->activeInScene();
    }
    // Sets the counter through the manager's field table, without playing the level, then runs 62
    // frames of 1/60 s. That is about 1.03 s, just over the second after which the level-won panel
    // is expected.
    void win() {
        Component& manager = *SceneObject::require("GameManager").components().front();
        manager.type().field("CounterValue")->set(manager, FieldValue(4));
        for (int n = 0; n < 62; ++n) frame();
        ASSERT_TRUE(active("CompletePanel"));
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
};

TEST_P(LevelPanelsInput, every_pause_outcome_and_sale_panel_takes_the_keyboard_and_gamepad) {
    for (const char* name : {"PausePanel", "CompletePanel", "FailedPanel", "CaughtPanel", "FruitPanel", "BookPanel",
                             "StatuePanel", "PhonePanel"}) {
        const SceneObject* panel = engine.scene().findIncludingInactive(name);
        ASSERT_TRUE(panel) << name;
        // Just the component and the hidden state are checked here; what keys and pad do on a
        // panel is left to the tests below.
        EXPECT_TRUE(panel->component<UiPanel>()) << name;
        EXPECT_FALSE(panel->activeInScene()) << name << " shows before its time";
    }
}

TEST_P(LevelPanelsInput, escape_and_pad_start_pause_and_resume) {
    for (const char* press : {"Escape", "pad:start"}) {
        SCOPED_TRACE(press);
        // The prefix picks the device and is cut off before the push: "pad:start" sends the pad
        // button "start", while "Escape" goes to `key` whole.
        const bool onPad = std::string_view(press).starts_with("pad:");
        const auto hit = [&] { onPad ? pad(std::string(press).substr(4)) : key(press); };
        hit();
        EXPECT_TRUE(active("PausePanel"));
        EXPECT_EQ(Time::scale, 0.0f);
        // The same press closes the panel again. Input is still read with the time scale at 0, or
        // a paused level could never be resumed.
        hit();
        EXPECT_FALSE(active("PausePanel"));
        EXPECT_EQ(Time::scale, 1.0f);
    }
}

TEST_P(LevelPanelsInput, a_click_and_a_touch_on_the_pause_panel_resume) {
    // The mouse goes first, and the finger then starts from the level that the mouse has resumed.
    for (const auto& [down, up] : {std::pair{K::MouseDown, K::MouseUp}, std::pair{K::FingerDown, K::FingerUp}}) {
        tap("PauseButton", down, up);
        ASSERT_TRUE(active("PausePanel"));
        EXPECT_EQ(Time::scale, 0.0f);
        tap("PausePanel/Resume", down, up);
        EXPECT_FALSE(active("PausePanel"));
        EXPECT_EQ(Time::scale, 1.0f);
    }
}

TEST_P(LevelPanelsInput, arrows_and_enter_on_the_pause_panel_retry_the_level_unfrozen) {
    key("Escape");
    ASSERT_EQ(Time::scale, 0.0f);
    key("Right");  // from Resume to Retry, beside it
    key("Return");
    EXPECT_EQ(engine.scene().name(), GetParam().scene);
    EXPECT_FALSE(active("PausePanel")) << "a fresh copy of the level";
    // The scale is static and no part of the scene, so loading a fresh copy does not by itself
    // bring it back to 1.
    EXPECT_EQ(Time::scale, 1.0f);
}

TEST_P(LevelPanelsInput, the_gamepad_takes_the_level_won_panel_to_the_next_level) {
    win();
    key("Escape");
    EXPECT_FALSE(active("PausePanel")) << "the level-won panel holds the keys; the hidden HUD's pause button is out";
    pad("a");  // the focus starts on the way on
    EXPECT_EQ(engine.scene().name(), GetParam().next);
}

TEST_P(LevelPanelsInput, enter_sells_on_each_sale_panel_and_the_player_walks_on_after) {
    // Aiming at the sell point sets this flag. With it at 1, calling `PickItems` directly opens
    // the sell panel without an aim or a button press.
    Preferences::setInt(kHandOverKey, 1);
    Component& manager = *SceneObject::require("GameManager").components().front();
    manager.type().handler("PickItems")->call(manager);
    ASSERT_TRUE(active("SellPanel"));
    // One press for each of the four panels, with no key to choose between them. The 2000 fits the
    // next test, where fruit and phone bring 1000 and the books 400, which leaves 600 for the
    // statue.
    for (int sale = 0; sale < 4; ++sale) key("Return");
    EXPECT_EQ(Preferences::getInt(kScoreKey), 2000);
    for (const char* name : {"FruitPanel", "BookPanel", "StatuePanel", "PhonePanel"}) EXPECT_FALSE(active(name)) << name;
    // The sell panel itself is no dialog: with its four panels gone the walking keys walk again.
    push(K::KeyDown, "W");
    frame();
    EXPECT_GT(Intents::walk().move.y, 0.5f);
    push(K::KeyUp, "W");
    frame();
}

TEST_P(LevelPanelsInput, the_player_walks_and_looks_while_a_sale_panel_is_open) {
    // On foot, as the parking sequence leaves it: the car camera and the driving UI off.
    engine.scene().findPath("Car/RCCCamera")->component<Camera>()->enabled = false;
    SceneObject::require("RCCCanvas").component<Canvas>()->enabled = false;
    Preferences::setInt(kHandOverKey, 1);
    Component& manager = *SceneObject::require("GameManager").components().front();
    manager.type().handler("PickItems")->call(manager);
    frame();
    ASSERT_TRUE(active("FruitPanel"));
    const SceneObject& player = SceneObject::require("Player");

    // Keyboard: the walker walks off.
    const glm::vec3 before = player.transform.position();
    push(K::KeyDown, "W");
    // Thirty frames are half a second, so covering more than 0.5 takes an average speed above 1
    // unit a second.
    for (int n = 0; n < 30; ++n) frame();
    // The intent and the position are checked apart: if this holds and the next line fails, the
    // key was read but the walker did not act on it.
    EXPECT_GT(Intents::walk().move.y, 0.5f);
    EXPECT_GT(glm::distance(player.transform.position(), before), 0.5f) << "the walker stood still";
    // No frame follows at once; the release is read together with the stick events below.
    push(K::KeyUp, "W");
    // Gamepad: the left stick walks, the right stick looks.
    InputEvent stick;
    stick.kind = K::PadAxis;
    stick.key = "leftx";
    stick.value = 1.0f;
    InputQueue::push(stick);
    stick.key = "rightx";
    InputQueue::push(stick);
    frame();
    EXPECT_GT(Intents::walk().move.x, 0.5f);
    EXPECT_GT(Intents::walk().look.x, 0.0f);
    // The sticks have to be let go by hand. A right stick still pushed could answer for the mouse
    // further down, which is also checked through `look.x`.
    for (const char* axis : {"leftx", "rightx"}) {
        stick.key = axis;
        stick.value = 0.0f;
        InputQueue::push(stick);
    }
    frame();
    // Touch: the joystick walks, where a touch player sees it.
    TouchControl::inUse = true;
    const UiLayer layer = UiLayer::collect(engine.scene());
    const glm::vec4* area = layer.rectOf(*engine.scene().findPath("CF2-Canvas/Joystick"));
    ASSERT_TRUE(area);
    InputEvent finger;
    finger.finger = 5;
    finger.kind = K::FingerDown;
    finger.x = area->x + area->z / 2.0f;
    finger.y = static_cast<float>(Screen::height) - (area->y + area->w / 2.0f);
    InputQueue::push(finger);
    finger.kind = K::FingerMove;
    // Event y grows downwards, so pushing up makes both y and dy smaller. With a joystick 200 high
    // centred at y 500, the finger goes to 400 with a dy of -100, and the walk intent must come
    // out positive.
    finger.y -= area->w / 2.0f;
    finger.dy = -area->w / 2.0f;
    // Down and move are read in the same frame and carry the same finger id, as does the release,
    // so they make one drag.
    InputQueue::push(finger);
    frame();
    EXPECT_GT(Intents::walk().move.y, 0.5f) << "the joystick pushed up";
    finger.kind = K::FingerUp;
    InputQueue::push(finger);
    frame();

    // Mouse: the pointer is free for the sale buttons; holding the right button looks.
    EXPECT_FALSE(MouseLook::active);
    InputEvent mouse;
    mouse.kind = K::MouseDown;
    mouse.button = 3;
    InputQueue::push(mouse);
    frame();
    EXPECT_TRUE(MouseLook::active);
    mouse.kind = K::MouseMove;
    mouse.dx = 40.0f;
    InputQueue::push(mouse);
    frame();
    EXPECT_GT(Intents::walk().look.x, 0.0f);
    // The event is reused and still carries button 3, so this release matches the press and ends
    // the look.
    mouse.kind = K::MouseUp;
    InputQueue::push(mouse);
    frame();
    EXPECT_FALSE(MouseLook::active);

    // Number keys sell: 1 the fruit, 4 the phone.
    key("1");
    key("4");
    EXPECT_FALSE(active("FruitPanel"));
    EXPECT_FALSE(active("PhonePanel"));
    // Fruit and phone together bring 1000, and the book and statue panels stay open for the pad.
    EXPECT_EQ(Preferences::getInt(kScoreKey), 1000);
    // Pad A sells on the focused panel, the books now on top, rather than working the door.
    pad("a");
    EXPECT_FALSE(active("BookPanel"));
    // The books add 400 to the 1000, which shows that the press sold one panel and no more.
    EXPECT_EQ(Preferences::getInt(kScoreKey), 1400);

    // The pause panel still holds the player.
    key("Escape");
    ASSERT_TRUE(active("PausePanel"));
    push(K::KeyDown, "W");
    frame();
    // The same key gave more than 0.5 earlier in this test, so the exact 0 is the pause panel's
    // doing and not a key that went unread.
    EXPECT_EQ(Intents::walk().move.y, 0.0f);
    push(K::KeyUp, "W");
    frame();
}

// The index stands in for the scene name, whose spaces GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPanelsInput, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string("Level") + std::to_string(info.index + 1); });

}  // namespace
}  // namespace hb
