#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Screen.h"
#include "platform/input/KeyCapture.h"
#include "platform/input/MouseLook.h"
#include "platform/ui/ActionKeys.h"
#include "shell/SettingsPanel.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetClock();
        // No audio system here resets the counts at a load; a test run before this one may have clicked.
        AudioLog::reset();
        dir = fs::temp_directory_path() / ("hb-panel-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        GameSettings::setCurrentFile(dir / "settings.json");
        scenes.add("Menu", [](Scene& s) {
            s.createObject("ButtonSound").addComponent<AudioSource>().clip = "click";
            auto& panel = s.createObject("SettingsPanel");
            panel.setActive(false);
            auto& p = s.createObject("Settings").addComponent<SettingsPanel>();
            p.Panel = &panel;
            for (auto* field : {&p.VolumeText, &p.SensitivityText, &p.InvertText, &p.FullscreenText, &p.FrameRateText, &p.DoorKeyText,
                                &p.LootKeyText, &p.PickKeyText, &p.DropKeyText, &p.PauseKeyText}) {
                auto& o = s.createObject("Text", &panel);
                o.addComponent<Text>();
                *field = &o;
            }
        });
        ASSERT_TRUE(engine.loadNow("Menu"));
        panel = SceneObject::find("Settings")->component<SettingsPanel>();
    }
    void TearDown() override {
        GameSettings{}.apply();
        Screen::fullScreen = false;
        KeyCapture::cancel();
        GameSettings::setCurrentFile({});
        fs::remove_all(dir);
    }
    GameSettings onDisk() {
        std::vector<std::string> problems;
        return GameSettings::load(dir / "settings.json", problems);
    }
    fs::path dir;
    Engine engine;
    test::CodeScenes scenes{engine};
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, opens_with_what_the_file_says_and_every_change_is_saved_and_applied_at_once) {
    GameSettings before;
    before.masterVolume = 0.3f;
    std::string error;
    ASSERT_TRUE(before.save(dir / "settings.json", error));

    panel->SettingsButton();
    EXPECT_TRUE(panel->Panel->activeSelf());
    EXPECT_EQ(panel->VolumeText->text, "30%");
    panel->VolumeDown();
    panel->VolumeDown();
    panel->VolumeDown();
    panel->VolumeDown();
    EXPECT_EQ(panel->VolumeText->text, "0%") << "the volume stops at silence";
    EXPECT_FLOAT_EQ(onDisk().masterVolume, 0.0f);

    for (int i = 0; i < 60; ++i) panel->SensitivityUp();
    EXPECT_EQ(panel->SensitivityText->text, "500%");
    EXPECT_FLOAT_EQ(MouseLook::degreesPerPixel, GameSettings::kMaxSensitivity * GameSettings::kBaseDegreesPerPixel);
    panel->InvertLook();
    EXPECT_TRUE(MouseLook::invertY);
    EXPECT_EQ(panel->InvertText->text, "On");
    EXPECT_TRUE(onDisk().invertLook);
    EXPECT_EQ(AudioLog::plays("ButtonSound"), 66) << "every handler clicks";

    panel->CloseSettings();
    EXPECT_FALSE(panel->Panel->activeSelf());
}

TEST_F(SettingsPanelTest, a_key_binding_takes_the_next_key_pressed_and_escape_keeps_the_old_key) {
    panel->SettingsButton();
    panel->BindDoor();
    EXPECT_EQ(panel->DoorKeyText->text, "press a key");
    engine.frame(1.0f / 60);
    EXPECT_EQ(panel->DoorKeyText->text, "press a key") << "still waiting";
    ASSERT_TRUE(KeyCapture::offer("R"));
    engine.frame(1.0f / 60);
    EXPECT_EQ(panel->DoorKeyText->text, "R");
    EXPECT_EQ(onDisk().keyFor("door"), "R");
    ASSERT_NE(ActionKeys::buttonsFor("r"), nullptr);
    EXPECT_EQ(*ActionKeys::buttonsFor("r"), std::vector<std::string>{"DoorButton"});
    EXPECT_EQ(ActionKeys::buttonsFor("e"), nullptr);

    panel->BindLoot();
    KeyCapture::offer("Escape");
    engine.frame(1.0f / 60);
    EXPECT_EQ(panel->LootKeyText->text, "F");

    panel->BindPick();
    panel->CloseSettings();
    EXPECT_FALSE(KeyCapture::offer("T")) << "closing the panel drops the wait";

    panel->ResetSettings();
    EXPECT_EQ(onDisk(), GameSettings{});
    EXPECT_EQ(*ActionKeys::buttonsFor("e"), std::vector<std::string>{"DoorButton"});
}

TEST_F(SettingsPanelTest, the_frame_rate_button_steps_through_the_caps_and_round_again) {
    panel->SettingsButton();
    EXPECT_EQ(panel->FrameRateText->text, "Auto");
    for (const char* shown : {"30 fps", "60 fps", "120 fps", "144 fps", "Off", "Auto", "30 fps"}) {
        panel->FrameRate();
        EXPECT_EQ(panel->FrameRateText->text, shown);
    }
    EXPECT_EQ(onDisk().frameRateCap, 30);
    EXPECT_EQ(Screen::frameRateCap, 30) << "in effect at once";
}

TEST_F(SettingsPanelTest, the_fullscreen_switch_shows_the_window_as_it_is_and_a_save_keeps_that) {
    // The window went fullscreen by --fullscreen or F11; the file still says windowed.
    Screen::fullScreen = true;
    panel->SettingsButton();
    EXPECT_EQ(panel->FullscreenText->text, "On");
    panel->VolumeDown();
    EXPECT_TRUE(onDisk().fullscreen) << "a save keeps the window's real state";

    panel->Fullscreen();
    EXPECT_FALSE(Screen::fullScreen) << "the window is asked to follow";
    EXPECT_EQ(panel->FullscreenText->text, "Off");
    EXPECT_FALSE(onDisk().fullscreen);

    // F11 while the panel is open: the next frame shows it.
    Screen::fullScreen = true;
    engine.frame(1.0f / 60);
    EXPECT_EQ(panel->FullscreenText->text, "On");
}

}  // namespace
}  // namespace hb
