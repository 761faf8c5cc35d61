/*
 * Drives the settings screen through its own buttons in a small scene built in code, then checks
 * the changes in the row's text, the settings file, the live engine state and the key table. SetUp
 * points the settings at a temporary file and loads the scene; SettingsButton() then opens the
 * screen, and a page button or turnTo() has to bring a row up before press() or text() can find
 * it. Stepped values show at once, while captured keys and removed rows are looked at after a
 * frame(). The live state is static, so TearDown puts defaults back for the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/PlayerView.h"
#include "platform/core/Screen.h"
#include "platform/input/KeyCapture.h"
#include "platform/input/MouseLook.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRect.h"
#include "platform/render/RenderQuality.h"
#include "shell/SettingsPanel.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No audio system here resets the counts at a load; a test run before this one may have clicked.
        AudioLog::reset();
        // The process id keeps test processes running side by side out of each other's files;
        // remove_all clears what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("hb-panel-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        GameSettings::setCurrentFile(dir / "settings.json");
        // The scene holds no "Screen" object, so what at() looks up has to be built by
        // SettingsPanel itself. That component sits on a separate object, which is active while
        // its panel is still closed. ButtonSound is the name the clicks are later counted by.
        scenes.add("Menu", [](Scene& s) {
            s.createObject("ButtonSound").addComponent<AudioSource>().clip = "click";
            auto& canvas = s.createObject("Canvas");
            canvas.addComponent<Canvas>();
            auto& panel = s.createObject("SettingsPanel", &canvas);
            panel.addComponent<UiRect>();
            panel.addComponent<UiPanel>();
            panel.setActive(false);
            s.createObject("Settings").addComponent<SettingsPanel>().Panel = &panel;
        });
        ASSERT_TRUE(engine.loadNow("Menu"));
        // The component belongs to the loaded scene, so it can be looked up only after loadNow,
        // and the pointer is borrowed. A failed load ends SetUp above; googletest then skips the
        // test body but still runs TearDown.
        panel = SceneObject::find("Settings")->component<SettingsPanel>();
    }
    void TearDown() override {
        // apply() writes defaults over static values the tests change, such as the field of view
        // and the mouse look; cancel() drops a key wait a test left open. The file path is let go
        // before its directory is deleted.
        GameSettings{}.apply();
        KeyCapture::cancel();
        GameSettings::setCurrentFile({});
        fs::remove_all(dir);
    }
    // Reads the file afresh, so a check against it shows what was saved and not just what the
    // panel holds in memory.
    GameSettings onDisk() {
        std::vector<std::string> problems;
        return GameSettings::load(dir / "settings.json", problems);
    }
    SceneObject* at(const std::string& path) { return panel->Panel->descendant("Screen/" + path); }
    /// Presses a button of the screen as the player would; false when it is not there to press.
    bool press(const std::string& path) {
        SceneObject* o = at(path);
        auto* b = o ? o->component<Button>() : nullptr;
        return b && b->press();
    }
    std::string text(const std::string& path) {
        // A missing control comes back as a marker text with its path, so a comparison fails
        // readably instead of dereferencing null. A control that exists must have a Label child
        // with a Text.
        SceneObject* o = at(path);
        return o ? o->descendant("Label")->component<Text>()->text : "(missing " + path + ")";
    }
    /// Turns the page's sheets over until `row` shows; false when no sheet has it.
    bool turnTo(const std::string& row) {
        // At most sheets() turns, so an unknown row ends the loop instead of hanging it; a row
        // already on show needs no press.
        for (int i = 0; i < panel->sheets() && !at("Rows/" + row); ++i) {
            press("NextSheet");
            frame();  // the last sheet's rows leave
        }
        return at("Rows/" + row) != nullptr;
    }
    std::string notice() { return at("Notice")->component<Text>()->text; }
    void frame() { engine.frame(1.0f / 60); }

    fs::path dir;
    Engine engine;
    // Takes the engine in its constructor, so engine must stay declared before it.
    test::CodeScenes scenes{engine};
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, every_setting_and_every_action_has_one_row_on_its_page) {
    panel->SettingsButton();
    EXPECT_TRUE(panel->Panel->activeSelf());
    EXPECT_EQ(panel->page(), SettingPage::Controls) << "it opens on the first page";
    // A multiset, since a plain set would hide a row that turns up on two sheets or pages.
    std::multiset<std::string> shown;
    for (std::string_view name : kSettingPageNames) {
        ASSERT_TRUE(press(std::string(name))) << name;
        frame();  // the last page's rows leave
        for (int sheet = 0; sheet < panel->sheets(); ++sheet) {
            for (SceneObject* row : at("Rows")->children()) {
                shown.insert(row->name());
                const bool isAction = Bindings::indexOf(row->name()) >= 0;
                if (!isAction) {
                    EXPECT_EQ(GameSettings::row(row->name())->page, panel->page()) << row->name();
                }
                for (const char* part : {"Default", isAction ? "Key" : "Value"}) {
                    EXPECT_NE(row->descendant(part), nullptr) << row->name() << " has no " << part;
                }
            }
            EXPECT_LE(at("Rows")->children().size(), static_cast<std::size_t>(SettingsPanel::kRowsPerSheet));
            // A page with one sheet needs no NextSheet press. On longer pages the button is
            // pressed after the last sheet too, so it has to work there as well.
            ASSERT_TRUE(panel->sheets() == 1 || press("NextSheet"));
            frame();
        }
    }
    for (const SettingRow& r : GameSettings::rows()) EXPECT_EQ(shown.count(std::string(r.key)), 1u) << r.key;
    for (const PlayerAction& a : kPlayerActions) EXPECT_EQ(shown.count(std::string(a.name)), 1u) << a.name;
    // The two loops above prove that no known name is missing or doubled; the total then rules out
    // a row that belongs to neither table.
    EXPECT_EQ(shown.size(), GameSettings::rows().size() + kPlayerActions.size());
}

TEST_F(SettingsPanelTest, a_value_steps_within_its_range_is_saved_and_applied_at_once_and_resets_to_its_default) {
    GameSettings before;
    // Saved after SetUp has loaded the panel, so the 0.3 survives the later saves only if the file
    // is read again after that load.
    before.masterVolume = 0.3f;
    std::string error;
    ASSERT_TRUE(before.save(dir / "settings.json", error));

    panel->SettingsButton();
    ASSERT_TRUE(press("View"));
    EXPECT_EQ(text("Rows/fieldOfView/Value"), "65 deg");
    ASSERT_TRUE(press("Rows/fieldOfView/Up"));
    EXPECT_EQ(text("Rows/fieldOfView/Value"), "70 deg");
    EXPECT_FLOAT_EQ(PlayerView::footFieldOfView, 70.0f) << "in effect at once";
    EXPECT_FLOAT_EQ(onDisk().fieldOfView, 70.0f);
    EXPECT_FLOAT_EQ(onDisk().masterVolume, 0.3f) << "the other settings are kept as the file had them";
    // From 70 in steps of 5, eight presses reach 110 and the other twelve have to leave it there.
    for (int i = 0; i < 20; ++i) press("Rows/fieldOfView/Up");
    EXPECT_EQ(text("Rows/fieldOfView/Value"), "110 deg") << "it stops at the top of its range";
    ASSERT_TRUE(press("Rows/fieldOfView/Default"));
    EXPECT_EQ(text("Rows/fieldOfView/Value"), "65 deg");
    EXPECT_FLOAT_EQ(onDisk().fieldOfView, 65.0f);

    ASSERT_TRUE(press("Controls"));
    frame();
    ASSERT_TRUE(press("Rows/invertLook/Value"));
    EXPECT_TRUE(MouseLook::invertY);
    EXPECT_EQ(text("Rows/invertLook/Value"), "On");
    // 25 calls of press() so far (View, 1 + 20 Up, Default, Controls, Value) and the opening
    // SettingsButton() make 26; the twelve Ups at the limit count too.
    EXPECT_EQ(AudioLog::plays("ButtonSound"), 26) << "every press clicks";

    ASSERT_TRUE(press("CloseSettings"));
    EXPECT_FALSE(panel->Panel->activeSelf());
}

TEST_F(SettingsPanelTest, a_choice_steps_round_its_values) {
    panel->SettingsButton();
    ASSERT_TRUE(press("Display"));
    EXPECT_EQ(text("Rows/frameRateCap/Value"), "Auto");
    // The six values form a ring: seven Ups from Auto pass Auto again and end on 30 fps, and one
    // Down returns to Auto, which is stored as 0.
    for (const char* shown : {"30 fps", "60 fps", "120 fps", "144 fps", "Off", "Auto", "30 fps"}) {
        press("Rows/frameRateCap/Up");
        EXPECT_EQ(text("Rows/frameRateCap/Value"), shown);
    }
    press("Rows/frameRateCap/Down");
    EXPECT_EQ(text("Rows/frameRateCap/Value"), "Auto");
    EXPECT_EQ(onDisk().frameRateCap, 0);
    EXPECT_EQ(Screen::frameRateCap, 0);
}

// Starts from the default bindings: door on E and pad:a, loot on F, pick on pad:y. The steps build
// on the keys the earlier ones left, so their order matters.
TEST_F(SettingsPanelTest, a_key_taken_by_another_action_is_swapped_and_said_never_doubled) {
    panel->SettingsButton();
    ASSERT_TRUE(turnTo("door"));
    ASSERT_TRUE(press("Rows/door/Key"));
    EXPECT_EQ(text("Rows/door/Key"), "press a key");
    frame();
    EXPECT_EQ(text("Rows/door/Key"), "press a key") << "still waiting";
    // True because a row is waiting; the last check of this test gets false once nothing waits.
    ASSERT_TRUE(KeyCapture::offer("F"));
    frame();
    EXPECT_EQ(text("Rows/door/Key"), "F");
    EXPECT_EQ(text("Rows/loot/Key"), "E");
    EXPECT_EQ(notice(), "F was Collect loot's key: Collect loot now has E.");
    EXPECT_EQ(onDisk().keyFor("door"), "F");
    EXPECT_EQ(onDisk().keyFor("loot"), "E");
    // The lookup is given the key in lower case, while the settings and the rows keep "F".
    EXPECT_EQ(*ActionKeys::buttonsFor("f"), std::vector<std::string>{"DoorButton"});
    EXPECT_EQ(*ActionKeys::buttonsFor("e"), std::vector<std::string>{"PickItemsButton"});
    EXPECT_EQ(ActionKeys::keyFor("DoorButton"), "F") << "the HUD's hint shows the player's key";

    // Escape keeps the old key.
    press("Rows/loot/Key");
    KeyCapture::offer("Escape");
    frame();
    EXPECT_EQ(text("Rows/loot/Key"), "E");

    // A key the menus keep, and a pad button in a key's place, are refused with a word.
    press("Rows/door/Key");
    KeyCapture::offer("Return");
    frame();
    // Still the F won in the swap, not the default E: a refusal leaves the binding as it was.
    EXPECT_EQ(text("Rows/door/Key"), "F");
    EXPECT_EQ(notice(), "Return is kept for the menus.");
    press("Rows/door/Key");
    KeyCapture::offer("pad:x");
    frame();
    EXPECT_EQ(text("Rows/door/Key"), "F");
    EXPECT_EQ(notice(), "Press a key.");

    // The pad has its own slot: pad Y was pick's, pick now has the door's old pad A.
    press("Rows/door/Pad");
    EXPECT_EQ(text("Rows/door/Pad"), "press a button");
    KeyCapture::offer("pad:y");
    frame();
    EXPECT_EQ(text("Rows/door/Pad"), "pad:y");
    EXPECT_EQ(text("Rows/pick/Pad"), "pad:a");
    EXPECT_EQ(*ActionKeys::buttonsFor("pad:y"), std::vector<std::string>{"DoorButton"});

    // The row's reset gives the door its own keys back, and takes them from whoever has them now.
    press("Rows/door/Default");
    EXPECT_EQ(text("Rows/door/Key"), "E");
    EXPECT_EQ(text("Rows/loot/Key"), "F");
    EXPECT_EQ(text("Rows/pick/Pad"), "pad:y");
    // Both swaps are undone, E and F between door and loot, pad:a and pad:y between door and pick,
    // so the whole table equals the default again.
    EXPECT_EQ(onDisk().bindings, Bindings{});

    // Opens a wait that no key answers, so that closing has something to drop.
    press("Rows/pick/Key");
    press("CloseSettings");
    EXPECT_FALSE(KeyCapture::offer("T")) << "closing the screen drops the wait";
}

TEST_F(SettingsPanelTest, reset_all_puts_every_setting_and_key_back) {
    panel->SettingsButton();
    // One setting and one key are changed, so the reset has both kinds to undo. This row is
    // pressed first because turnTo() may leave its sheet.
    press("Rows/mouseSensitivity/Up");
    ASSERT_TRUE(turnTo("door"));
    press("Rows/door/Key");
    KeyCapture::offer("K");
    frame();
    // Without this the checks after the reset could pass on settings that had not changed at all.
    ASSERT_NE(onDisk(), GameSettings{});
    ASSERT_TRUE(press("ResetAll"));
    EXPECT_EQ(onDisk(), GameSettings{});
    EXPECT_EQ(text("Rows/door/Key"), "E");
    EXPECT_EQ(*ActionKeys::buttonsFor("e"), std::vector<std::string>{"DoorButton"});
    // A key with no action gives a null pointer, not an empty list.
    EXPECT_EQ(ActionKeys::buttonsFor("k"), nullptr);
    EXPECT_FLOAT_EQ(MouseLook::degreesPerPixel, GameSettings::kBaseDegreesPerPixel);
}

TEST_F(SettingsPanelTest, the_window_mode_row_shows_the_window_as_it_is_and_a_save_keeps_that) {
    // The window went full screen by --fullscreen or F11; the file still says windowed.
    Screen::windowMode = WindowMode::Borderless;
    panel->SettingsButton();
    press("Display");
    EXPECT_EQ(text("Rows/windowMode/Value"), "Borderless");
    // Vsync has nothing to do with the window mode; pressing it makes the panel save, and that
    // save must carry Borderless from Screen, not the windowed mode from the settings.
    press("Rows/vsync/Value");
    EXPECT_EQ(onDisk().windowMode, static_cast<int>(WindowMode::Borderless)) << "a save keeps the window's real state";

    press("Rows/windowMode/Value");
    EXPECT_EQ(WindowMode(Screen::windowMode), WindowMode::Exclusive) << "the window is asked to follow";
    EXPECT_EQ(WindowMode(Screen::fullScreenMode), WindowMode::Exclusive) << "F11 comes back to it";
    EXPECT_EQ(text("Rows/windowMode/Value"), "Exclusive");
    // Wraps from Exclusive to Windowed. Only the current mode changes; fullScreenMode keeps
    // Exclusive.
    press("Rows/windowMode/Value");
    EXPECT_EQ(WindowMode(Screen::windowMode), WindowMode::Windowed);
    EXPECT_EQ(WindowMode(Screen::fullScreenMode), WindowMode::Exclusive);
    EXPECT_EQ(onDisk().windowMode, static_cast<int>(WindowMode::Windowed));

    // F11 while the panel is open: the next frame shows it.
    Screen::windowMode = WindowMode::Exclusive;
    // No button is pressed here, so the row has to be refreshed by the frame itself.
    frame();
    EXPECT_EQ(text("Rows/windowMode/Value"), "Exclusive");
}

TEST_F(SettingsPanelTest, the_resolution_row_steps_through_the_displays_modes) {
    // Set before the screen opens. The row puts Desktop ahead of these modes in list order, so
    // three Ups come back to Desktop and one Down wraps to the last, 1920 x 1080.
    Screen::displayModes = {{2560, 1440}, {1920, 1080}};
    panel->SettingsButton();
    press("Display");
    EXPECT_EQ(text("Rows/resolution/Value"), "Desktop");
    for (const char* shown : {"2560 x 1440", "1920 x 1080", "Desktop"}) {
        press("Rows/resolution/Up");
        EXPECT_EQ(text("Rows/resolution/Value"), shown);
    }
    press("Rows/resolution/Down");
    EXPECT_EQ(onDisk().resolution, (PixelSize{1920, 1080}));
    EXPECT_EQ(PixelSize(Screen::exclusiveSize), (PixelSize{1920, 1080}));
}

TEST_F(SettingsPanelTest, a_quality_row_changed_by_hand_shows_the_preset_as_custom) {
    panel->SettingsButton();
    press("Display");
    EXPECT_EQ(text("Rows/qualityPreset/Value"), "Medium");
    press("Rows/qualityPreset/Down");
    EXPECT_EQ(text("Rows/qualityPreset/Value"), "Low");
    EXPECT_EQ(text("Rows/shadows/Value"), "Off") << "the preset sets its rows on the screen";
    EXPECT_FALSE(RenderQuality::shadows) << "and in the renderer";

    // Low set the lamp count to 2, so one Up stores 3, which no longer fits the preset and turns
    // it to Custom.
    press("Rows/lampCount/Up");
    EXPECT_EQ(text("Rows/qualityPreset/Value"), "Custom");
    EXPECT_EQ(onDisk().qualityPreset, GameSettings::kQualityCustom);
    EXPECT_EQ(onDisk().lampCount, 3);

    // Leaving Custom applies the preset's own values again, so the 3 lamps set by hand go back to
    // Low's 2.
    press("Rows/qualityPreset/Up");
    EXPECT_EQ(text("Rows/qualityPreset/Value"), "Low") << "from custom the next preset is the first";
    EXPECT_EQ(text("Rows/lampCount/Value"), "2");
    press("Rows/qualityPreset/Default");
    EXPECT_EQ(text("Rows/qualityPreset/Value"), "Medium");
    EXPECT_EQ(text("Rows/shadows/Value"), "On");
}

}  // namespace
}  // namespace hb
