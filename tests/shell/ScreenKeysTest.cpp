/*
 * Plays the shipped screens through their keys, pad buttons and mouse, with no window. Two tables
 * drive the parameterised tests: one lists presses and the state they must lead to, the other the
 * order in which Tab visits the buttons. The shared fixture installs the content and systems,
 * pushes events into the static InputQueue and runs a frame so that the engine acts on them. The
 * tests then read the scene, the buttons' focus and the rectangles of a freshly collected UiLayer.
 * Two single tests at the end cover the hover look and the dimming of locked levels.
 */
#include <gtest/gtest.h>

#include <functional>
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
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayer.h"

namespace hb {
namespace {

using K = InputEvent::Kind;

/// One screen, what the player presses there (keys by SDL name, pad buttons as "pad:NAME"), and what must follow.
struct ScreenKeys {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only.
    const char* name;
    const char* scene;
    // Each entry is pressed and released within a frame of its own; an empty list checks the
    // screen as it opens.
    std::vector<std::string> presses;
    const char* thenScene;      // the scene after the presses
    // Null skips the check, as it does for the next two fields.
    const char* shown = nullptr;   // an object that must be up afterwards ...
    const char* hidden = nullptr;  // ... and one that must be down
    const char* focused = nullptr; // the button with the focus afterwards
    // Compared for every row, so a quit that nobody asked for fails too.
    bool quits = false;
    // Called after the scene's starts and before its first frame.
    std::function<void(Engine&)> before = {};  // the state the screen is in first (store keys, a panel up)
};

// GoogleTest finds this overload by argument type and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ScreenKeys& row, std::ostream* os) { *os << row.name; }

// Needs a store in use. The tables are built before any fixture exists, so rows wrap this call in
// a lambda instead of making it directly.
void unlock(const char* key) { Preferences::setInt(key, 1); }

// Level 1 has no key here: it starts even on an empty store, as the row
// select_return_starts_level_1 shows.
constexpr const char* kUnlockKeysForTabs[] = {"Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8"};

/// What the level manager does when the police man catches the player or the countdown runs out.
std::function<void(Engine&)> showPanel(const char* panel, float scale) {
    // The closure keeps the bare pointer, so panel has to outlive the table, as a string literal
    // does. The panel must exist in the scene. A scale of 0 also shows that the keys still work
    // while game time stands still.
    return [panel, scale](Engine& engine) {
        engine.scene().findIncludingInactive(panel)->setActive(true);
        Time::scale = scale;
    };
}

// Fields are given by position, so nullptr fills the ones a row skips. The numbers of Tab presses
// depend on the main menu's order in kTabOrders: the focus starts on playbutton, five Tabs reach
// SettingsButton and seven reach Exitbutton. Two Tabs and one Shift+Tab end on Rewardedvideo. In
// the level selection, four Rights from Button1 end on Button5. Adding or moving a button means
// counting these rows again.
const ScreenKeys kRows[] = {
    // The main menu, on a fresh save.
    {"menu_focus_starts_on_play", "Main Menu", {}, "Main Menu", nullptr, nullptr, "playbutton"},
    {"menu_return_plays", "Main Menu", {"Return"}, "Level Selection"},
    {"menu_space_plays", "Main Menu", {"Space"}, "Level Selection"},
    {"menu_pad_a_plays", "Main Menu", {"pad:a"}, "Level Selection"},
    {"menu_escape_asks_to_exit_with_no_focused", "Main Menu", {"Escape"}, "Main Menu", "ExitPanel", nullptr, "Nobutton"},
    {"menu_pad_b_asks_to_exit", "Main Menu", {"pad:b"}, "Main Menu", "ExitPanel", nullptr, "Nobutton"},
    {"menu_tab_walks_the_buttons_to_exit", "Main Menu", {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return"}, "Main Menu",
     "ExitPanel"},
    {"menu_shift_tab_walks_back", "Main Menu", {"Tab", "Tab", "Left Shift+Tab"}, "Main Menu", nullptr, nullptr,
     "Rewardedvideo"},
    {"menu_down_from_play_reaches_the_row_below", "Main Menu", {"Down"}, "Main Menu", nullptr, nullptr, "Morebutton"},
    {"menu_pad_dpad_moves_like_the_arrows", "Main Menu", {"pad:dpdown", "pad:dpright"}, "Main Menu", nullptr, nullptr, "Crosspromo"},
    // The exit confirmation.
    {"exit_return_on_no_closes_and_the_focus_comes_back", "Main Menu", {"Escape", "Return"}, "Main Menu", nullptr,
     "ExitPanel", "playbutton"},
    {"exit_escape_closes_as_no_does", "Main Menu", {"Escape", "Escape"}, "Main Menu", nullptr, "ExitPanel"},
    {"exit_pad_b_closes", "Main Menu", {"pad:b", "pad:b"}, "Main Menu", nullptr, "ExitPanel"},
    {"exit_tab_to_yes_quits", "Main Menu", {"Escape", "Tab", "Return"}, "Main Menu", nullptr, nullptr, nullptr, true},
    {"exit_pad_to_yes_quits", "Main Menu", {"pad:b", "pad:dpleft", "pad:a"}, "Main Menu", nullptr, nullptr, nullptr, true},
    // The settings panel.
    {"settings_open_by_keys", "Main Menu", {"Tab", "Tab", "Tab", "Tab", "Tab", "Return"}, "Main Menu", "SettingsPanel"},
    {"settings_escape_closes", "Main Menu", {"Tab", "Tab", "Tab", "Tab", "Tab", "Return", "Escape"}, "Main Menu",
     nullptr, "SettingsPanel", "SettingsButton"},
    {"settings_pad_b_closes", "Main Menu", {"Tab", "Tab", "Tab", "Tab", "Tab", "pad:a", "pad:b"}, "Main Menu", nullptr,
     "SettingsPanel"},
    // The stats screen, two rows below play.
    {"stats_open_by_arrows_with_close_focused", "Main Menu", {"Down", "Down", "Return"}, "Main Menu", "StatsPanel",
     nullptr, "CloseStats"},
    {"stats_open_by_pad", "Main Menu", {"pad:dpdown", "pad:dpdown", "pad:a"}, "Main Menu", "StatsPanel"},
    {"stats_escape_closes_and_the_focus_comes_back", "Main Menu", {"Down", "Down", "Return", "Escape"}, "Main Menu",
     nullptr, "StatsPanel", "StatsButton"},
    {"stats_pad_b_closes", "Main Menu", {"pad:dpdown", "pad:dpdown", "pad:a", "pad:b"}, "Main Menu", nullptr,
     "StatsPanel"},
    // The level selection.
    {"select_focus_starts_on_level_1", "Level Selection", {}, "Level Selection", nullptr, "Loading", "Button1"},
    {"select_return_starts_level_1", "Level Selection", {"Return"}, "Scene 1st"},
    {"select_pad_a_starts_level_1", "Level Selection", {"pad:a"}, "Scene 1st"},
    {"select_escape_goes_back", "Level Selection", {"Escape"}, "Main Menu"},
    {"select_pad_b_goes_back", "Level Selection", {"pad:b"}, "Main Menu"},
    {"select_locked_level_only_clicks", "Level Selection", {"Right", "Return"}, "Level Selection", nullptr, "Loading",
     "Button2"},
    {"select_open_level_2", "Level Selection", {"Right", "Return"}, "Scene 2nd", nullptr, nullptr, nullptr, false,
     [](Engine&) { unlock("Level2"); }},
    {"select_down_to_level_5", "Level Selection", {"Down", "Return"}, "Scene 5th", nullptr, nullptr, nullptr, false,
     [](Engine&) { unlock("Level5"); }},
    {"select_right_at_the_row_end_wraps_to_the_next_row", "Level Selection", {"Right", "Right", "Right", "Right"},
     "Level Selection", nullptr, nullptr, "Button5"},
    {"select_left_of_level_1_wraps_to_back", "Level Selection", {"Left", "Return"}, "Main Menu"},
    // A level's pause and outcome panels.
    {"level_escape_pauses_while_driving", "Scene 1st", {"Escape"}, "Scene 1st", "PausePanel", nullptr, "Resume"},
    {"level_pause_escape_resumes", "Scene 1st", {"Escape", "Escape"}, "Scene 1st", nullptr, "PausePanel"},
    {"level_pause_pad_b_resumes", "Scene 1st", {"pad:start", "pad:b"}, "Scene 1st", nullptr, "PausePanel"},
    {"level_pause_to_main_menu", "Scene 1st", {"Escape", "Right", "Right", "Return"}, "Main Menu"},
    {"caught_return_retries", "Scene 2nd", {"Return"}, "Scene 2nd", nullptr, "CaughtPanel", nullptr, false,
     showPanel("CaughtPanel", 0.0f)},
    {"caught_pad_to_main_menu", "Scene 2nd", {"pad:dpdown", "pad:a"}, "Main Menu", nullptr, nullptr, nullptr, false,
     showPanel("CaughtPanel", 0.0f)},
    {"failed_return_retries", "Scene 4th", {"Return"}, "Scene 4th", nullptr, "FailedPanel", nullptr, false,
     showPanel("FailedPanel", 1.0f)},
    {"failed_tab_to_main_menu", "Scene 4th", {"Tab", "Space"}, "Main Menu", nullptr, nullptr, nullptr, false,
     showPanel("FailedPanel", 1.0f)},
    {"won_focus_starts_on_the_way_on", "Scene 1st", {}, "Scene 1st", "CompletePanel", nullptr, "NextButton", false,
     showPanel("CompletePanel", 1.0f)},
    // The closing screen.
    {"finale_return_goes_to_main_menu", "The End", {"Return"}, "Main Menu"},
    {"finale_escape_goes_to_main_menu", "The End", {"Escape"}, "Main Menu"},
};

// The shipped scenes with the real input system: key and pad events go through the queue as the window pushes them.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::use(store.get());
        // The queue is static and outlives the fixture; events left in it by another test would be
        // played into this one.
        InputQueue::drain();
        installSystems(engine, HostMode{true});
        // Added by hand on top of the headless set of systems, so that the queued events are read.
        engine.addSystem(std::make_unique<InputSystem>(engine));
        // A value here is the error of a failed install. The fatal check in SetUp makes GoogleTest
        // skip the test body.
        ASSERT_FALSE(installContent(engine, HB_SOURCE_ASSETS));
    }
    void TearDown() override {
        InputQueue::drain();
        Preferences::use(nullptr);
    }
    // Only queues the event; nothing reacts until a frame runs.
    static void push(K kind, const std::string& key) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        InputQueue::push(e);
    }
    /// "Return", "pad:a", or "Left Shift+Tab" (the first held while the second goes down and up).
    void press(const std::string& what) {
        // "pad:a" becomes the pad button "a". "Left Shift+Tab" is split at its plus sign and
        // pushed as Left Shift down, Tab down, Tab up, Left Shift up. A key whose own name
        // contains a plus sign can't be written this way, since it would be split as well.
        const bool pad = what.starts_with("pad:");
        const std::string name = pad ? what.substr(4) : what;
        const auto plus = name.find('+');
        if (plus != std::string::npos) push(K::KeyDown, name.substr(0, plus));
        const std::string key = plus == std::string::npos ? name : name.substr(plus + 1);
        push(pad ? K::PadButtonDown : K::KeyDown, key);
        push(pad ? K::PadButtonUp : K::KeyUp, key);
        if (plus != std::string::npos) push(K::KeyUp, name.substr(0, plus));
        // One frame for each press, so the next one meets the result: in {"Escape", "Return"} the
        // Return has to land on the panel that Escape opened. Down and up arrive together, so the
        // press has to count even though the key is already released.
        engine.frame(1.0f / 60.0f);
    }
    // An object that is not in the scene counts as down, so callers may ask after a scene change
    // as well.
    bool up(const char* name) {
        const SceneObject* o = engine.scene().findIncludingInactive(name);
        return o && o->activeInScene();
    }

    // Declared before the engine and therefore destroyed after it.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
};

class ScreenKeysTest : public ScreenFixture, public ::testing::WithParamInterface<ScreenKeys> {};

TEST_P(ScreenKeysTest, keys_and_pad_buttons_work_the_screen) {
    const ScreenKeys& row = GetParam();
    ASSERT_TRUE(engine.loadNow(row.scene));
    // Runs the starts now, so that a panel or time scale set by the row's `before` comes after
    // them and is not overwritten by them.
    engine.runStarts();
    if (row.before) row.before(engine);
    engine.frame(1.0f / 60.0f);
    for (const std::string& p : row.presses) press(p);
    // One more frame after the last press, so a scene loaded by it has run a frame of its own
    // before its focus is checked.
    engine.frame(1.0f / 60.0f);

    EXPECT_EQ(engine.scene().name(), row.thenScene);
    if (row.shown) {
        EXPECT_TRUE(up(row.shown)) << row.shown << " is not up";
    }
    // For the retry rows this is what tells a reload from no reaction, since the scene's name is
    // the same before and after.
    if (row.hidden) {
        EXPECT_FALSE(up(row.hidden)) << row.hidden << " is still up";
    }
    if (row.focused) {
        const SceneObject* o = engine.scene().find(row.focused);
        ASSERT_TRUE(o) << row.focused;
        EXPECT_TRUE(o->component<Button>()->focused) << row.focused << " has no focus";
    }
    EXPECT_EQ(engine.quitRequested(), row.quits);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenKeysTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

/// One screen or panel: Tab walks its buttons in reading order (rows from the top, each from the left) and wraps
/// to the first. `order` names them from the first focus where the screen is ours to name; a screen built at run
/// time (the settings pages) is checked by the rule alone.
struct TabOrder {
    const char* name;
    const char* scene;
    // Starts with the button that has the focus first, which need not be the top left one. An
    // empty list skips the comparison of names.
    std::vector<std::string> order;
    std::function<void(Engine&)> before = {};
};

void PrintTo(const TabOrder& row, std::ostream* os) { *os << row.name; }

// Presses the button through its component, without any input event, and so opens the panel
// independently of the keys under test. The button must be in the scene when the closure runs.
std::function<void(Engine&)> pressing(const char* button) {
    return [button](Engine& engine) { engine.scene().find(button)->component<Button>()->press(); };
}

// Each `before` brings up the panel whose buttons are walked; rows without one walk the screen as
// it loads.
const TabOrder kTabOrders[] = {
    {"main_menu", "Main Menu",
     {"playbutton", "Rewardedvideo", "Ratebutton", "Morebutton", "Crosspromo", "SettingsButton", "StatsButton",
      "Exitbutton"}},
    {"exit_panel", "Main Menu", {"Nobutton", "Yessbutton"}, pressing("Exitbutton")},
    {"settings_panel", "Main Menu", {}, pressing("SettingsButton")},
    {"level_selection", "Level Selection",
     {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8", "Back"},
     [](Engine&) { for (const char* k : kUnlockKeysForTabs) unlock(k); }},
    {"pause_panel", "Scene 1st", {"Resume", "Retry", "MainButton", "SettingsButton", "ReportBug"}, showPanel("PausePanel", 0.0f)},
    {"won_panel", "Scene 1st", {"NextButton", "Retry", "MainButton"}, showPanel("CompletePanel", 1.0f)},
    {"caught_panel", "Scene 2nd", {"Retry", "MainButton"}, showPanel("CaughtPanel", 0.0f)},
    {"failed_panel", "Scene 4th", {"Retry", "MainButton"}, showPanel("FailedPanel", 1.0f)},
    {"finale", "The End", {"Back"}},
};

class TabOrderTest : public ScreenFixture, public ::testing::WithParamInterface<TabOrder> {};

// Presses Tab until the focus is back on its first button and collects each stop with its
// rectangle. The ring is then judged by position alone, and by name where the row gives an order.
TEST_P(TabOrderTest, tab_walks_the_buttons_in_reading_order) {
    const TabOrder& row = GetParam();
    ASSERT_TRUE(engine.loadNow(row.scene));
    engine.runStarts();
    if (row.before) row.before(engine);
    engine.frame(1.0f / 60.0f);
    struct Stop {
        const SceneObject* object;
        // Left, bottom, width and height, with y growing upwards; a copy, so it stays valid after
        // the layer it came from is gone.
        glm::vec4 rect;
    };
    // Collects the layer anew on each call, because both the focus and the layout may have changed
    // in the last frame. A null object means that nothing on screen has the focus.
    const auto focused = [&]() -> Stop {
        const UiLayer layer = UiLayer::collect(engine.scene());
        for (const UiElement& e : layer.elements())
            if (const auto* b = e.object->component<Button>(); b && b->focused) return {e.object, e.rect};
        return {nullptr, {}};
    };
    std::vector<Stop> ring{focused()};
    ASSERT_TRUE(ring.front().object) << "nothing has the focus";
    // The limit ends the walk when Tab goes round without ever reaching the first button again.
    for (int presses = 0; presses < 80; ++presses) {
        press("Tab");
        const Stop next = focused();
        ASSERT_TRUE(next.object) << "Tab left nothing focused";
        // The first stop is not added twice; the modulo below closes the ring.
        if (next.object == ring.front().object) break;
        ring.push_back(next);
    }
    // Each stop lies after the one before, in a lower row or further right in the same row, except for the one
    // wrap back to the top (going round, the last stop leads to the first; a panel may focus a later button first).
    int wraps = 0;
    // Looks at each stop and its successor, the last one paired with the first. A ring of one
    // button, as on the finale, is paired with itself: it is neither lower nor further right,
    // which gives the one wrap expected.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const glm::vec4 a = ring[i].rect, b = ring[(i + 1) % ring.size()].rect;
        // Distance between the two centres, positive when the next button lies lower.
        const float dy = (a.y + a.w / 2) - (b.y + b.w / 2);
        // Half the smaller height separates rows, so buttons that are slightly out of line still
        // share one. With heights 40 and 30 the limit is 15: a centre 10 lower is the same row,
        // one 15 lower is the next.
        const bool lowerRow = dy >= std::min(a.w, b.w) / 2;
        const bool sameRowRight = std::abs(dy) < std::min(a.w, b.w) / 2 && b.x > a.x;
        if (!lowerRow && !sameRowRight) ++wraps;
    }
    // A closed ring has to go back up or left at least once; a second time means the reading order
    // is broken somewhere inside.
    EXPECT_EQ(wraps, 1) << "Tab goes back up or left inside the ring";
    if (row.order.empty()) return;
    std::vector<std::string> walked;
    for (const Stop& stop : ring) walked.push_back(stop.object->name());
    EXPECT_EQ(walked, row.order);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TabOrderTest, ::testing::ValuesIn(kTabOrders),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture: it has no row, so GetParam() must not be called
// here.
TEST_F(ScreenKeysTest, the_mouse_over_a_button_gives_it_the_hover_look_and_takes_it_away_after) {
    ASSERT_TRUE(engine.loadNow("Main Menu"));
    engine.frame(1.0f / 60.0f);
    const auto* play = engine.scene().find("playbutton")->component<Button>();
    // The rectangle is taken without a check, so the button has to be on the layer by now.
    const glm::vec4 rect = *UiLayer::collect(engine.scene()).rectOf(play->object());
    const auto moveTo = [&](float x, float y) {
        InputEvent e;
        e.kind = K::MouseMove;
        e.x = x;
        // Mouse events count y from the top and the layout counts it from the bottom. On a screen
        // 720 high, layout y 100 is sent as 620.
        e.y = static_cast<float>(Screen::height) - y;
        InputQueue::push(e);
        engine.frame(1.0f / 60.0f);
    };
    const glm::vec4 normal = play->tint();
    moveTo(rect.x + rect.z / 2.0f, rect.y + rect.w / 2.0f);
    EXPECT_TRUE(play->hovered);
    EXPECT_GT(play->tint().x, normal.x) << "a hovered button looks lit";
    // Five units left of and below the lower left corner, so just outside the button.
    moveTo(rect.x - 5.0f, rect.y - 5.0f);
    EXPECT_FALSE(play->hovered);
    EXPECT_EQ(play->tint(), normal);
}

TEST_F(ScreenKeysTest, locked_level_tiles_look_dimmed_and_open_ones_do_not) {
    // Has to come before the load: no frame runs in this test, so the tiles take their look from
    // the load and the starts alone.
    unlock("Level3");
    ASSERT_TRUE(engine.loadNow("Level Selection"));
    engine.runStarts();
    const UiLayer layer = UiLayer::collect(engine.scene());
    // Takes a path because names such as "Number" occur in more than one tile. A dim of 1 means
    // full brightness, anything below it is darker.
    const auto dimOf = [&](const char* path) {
        const SceneObject* o = engine.scene().findPath(path);
        for (const UiElement& e : layer.elements())
            if (e.object == o) return e.dim;
        // The ASSERT macros need a function that returns void, so a missing element is reported
        // this way. Without the report, the 0 returned below would pass the "less than 1" checks.
        ADD_FAILURE() << path << " is not on screen";
        return 0.0f;
    };
    EXPECT_EQ(dimOf("SelectCanvas/Button1"), 1.0f);
    EXPECT_EQ(dimOf("SelectCanvas/Button3"), 1.0f) << "an open level";
    EXPECT_EQ(dimOf("SelectCanvas/Button3/Number"), 1.0f);
    EXPECT_LT(dimOf("SelectCanvas/Button2"), 1.0f) << "a locked level";
    EXPECT_LT(dimOf("SelectCanvas/Button2/Number"), 1.0f) << "its label too";
    EXPECT_EQ(dimOf("SelectCanvas/Button2/2/Lock"), 1.0f) << "the padlock itself stays bright";
}

}  // namespace
}  // namespace hb
