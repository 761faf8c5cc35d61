/*
 * Checks the script commands for buttons, sounds and sprites on a small scene of canvases. The
 * buttons play a click through ButtonSound, so the number of plays shows whether a press took
 * effect. The tests cover buttons the player could not reach, presses that are ignored, and the
 * wording of failed expectations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/content/Content.h"
#include "tools/ScriptFixture.h"
#include "platform/core/CoreFixture.h"
#include "platform/store/PreferenceStore.h"
#include "tools/ScenarioRunner.h"

namespace hb {
namespace {

class UiCommands : public test::ScriptFixture {
protected:
    // The false leaves out the headless system set; an audio system on a null device is added by
    // hand, so plays can be counted without sound hardware.
    void SetUp() override {
        useScene("Hud", R"({"objects": [
            {"name": "ButtonSound", "components": [{"type": "AudioSource", "clip": "click"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "DoorButton", "components": [{"type": "UiRect"}, {"type": "Image"},
                {"type": "Button", "interactable": false, "onClick": ["ButtonSound:Play"]}]},
              {"name": "Jump", "components": [{"type": "UiRect"}, {"type": "Image"},
                {"type": "Button", "onClick": ["ButtonSound:Play"]}]}]},
            {"name": "PausePanel", "active": false, "components": [{"type": "Canvas"}],
             "children": [{"name": "Resume", "components": [{"type": "Button"}]}]},
            {"name": "Loose", "components": [{"type": "Button"}]}]})", false);
        engine.addSystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>()));
    }
    /// The scripts load the scene themselves, so their line numbers are their own.
    int run(const std::string& script) { return ScriptFixture::run(script, false); }
};

struct HiddenCase {
    const char* setup;
    const char* button;
    const char* reason;
};

const HiddenCase hiddenCases[] = {
    {"", "PausePanel/Resume", "a parent is inactive"},
    {"enable Canvas Canvas false", "Jump", "the Canvas of 'Canvas' is disabled"},
    {"enable Jump Button false", "Jump", "its Button is disabled"},
    {"", "Loose", "it is under no Canvas"},
};

class PressHidden : public UiCommands, public ::testing::WithParamInterface<HiddenCase> {};

// The failed press must not reach the button's handler: the last line expects no plays and is the
// one pass.
TEST_P(PressHidden, fails_the_line_and_says_why_the_player_could_not_press_it) {
    const HiddenCase& c = GetParam();
    EXPECT_EQ(run(std::string("load Hud\n") + c.setup + "\npress \"" + c.button + "\"\nexpect plays ButtonSound == 0\n"), 1);
    EXPECT_NE(output.find(":3: pressed '" + std::string(c.button) + "', which the player cannot see or press: " + c.reason),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("1 passed, 1 failed"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Reasons, PressHidden, ::testing::ValuesIn(hiddenCases));

// DoorButton is visible but not interactable, so pressing it is no failure and plays nothing.
// clear-log resets the play count while the sound may still run; the ten frames after it let the
// click end, as it does not loop.
TEST_F(UiCommands, an_ignored_press_passes_and_counts_restart_at_clear_log) {
    EXPECT_EQ(run(R"(load Hud
press DoorButton
expect plays ButtonSound == 0
press Jump
press Jump
expect plays ButtonSound == 2
expect sound ButtonSound playing
clear-log
expect plays ButtonSound == 0
frames 10
expect sound ButtonSound stopped
)"),
              0)
        << output;
}

// Nothing is pressed in this script, so the sound is stopped with 0 plays. All four messages must
// appear, which shows that a failed expectation does not end the script.
TEST_F(UiCommands, failed_expectations_name_what_was_found) {
    EXPECT_EQ(run(R"(load Hud
expect interactable DoorButton true
expect sound ButtonSound playing
expect plays ButtonSound >= 1
expect sprite Jump == "Hand"
)"),
              1);
    for (const char* line : {"expected 'DoorButton' interactable true", "expected the sound of 'ButtonSound' playing, found stopped",
                             "expected the plays of 'ButtonSound' >= 1, found 0",
                             "expected the sprite of 'Jump' == \"Hand\", found \"\""})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
}

}  // namespace
}  // namespace hb
