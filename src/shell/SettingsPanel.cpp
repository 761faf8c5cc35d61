/*
 * Edits a working copy of the settings, settings_, and shows it in the panel's text rows. A button
 * handler changes one value and calls commit(), which saves the file, applies the settings and
 * redraws through show(). Rebinding a key spans several frames: bind() records the row in
 * waitingAction_ and starts KeyCapture, and onFrame() later collects the key and commits.
 * waitingAction_ is -1 whenever this panel waits for no key. Fullscreen is the exception among the
 * values, since Screen::fullScreen holds the truth and settings_ only receives a copy on commit.
 */
#include "shell/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/core/Screen.h"
#include "platform/core/SceneObject.h"
#include "platform/input/KeyCapture.h"
#include "shell/ClickSound.h"

namespace hb {
namespace {
constexpr float kStep = 0.1f;

/// One step up or down, kept on whole tenths so repeated presses never drift.
float stepped(float value, float direction, float low, float high) {
    // Going up from 0.72 gives 0.82, then 8.2, which rounds to 8 and returns 0.8. The clamp comes
    // last, so a step up from 1.0 with a high of 1.0 stays at 1.0.
    return std::clamp(std::round((value + direction * kStep) * 10.0f) / 10.0f, low, high);
}

std::string percent(float value) { return formatF00(value * 100.0f) + "%"; }

std::string onOff(bool on) { return on ? "On" : "Off"; }

std::string frameRate(int cap) {
    // The two special caps must be tested before the number is printed, or they would appear as a
    // frame rate.
    if (cap == GameSettings::kFrameRateAuto) return "Auto";
    if (cap == GameSettings::kFrameRateOff) return "Off";
    return std::to_string(cap) + " fps";
}
}  // namespace

void SettingsPanel::describe(TypeBuilder<SettingsPanel>& t) {
    t.field("Panel", &SettingsPanel::Panel)
        .field("VolumeText", &SettingsPanel::VolumeText)
        .field("SensitivityText", &SettingsPanel::SensitivityText)
        .field("InvertText", &SettingsPanel::InvertText)
        .field("FullscreenText", &SettingsPanel::FullscreenText)
        .field("FrameRateText", &SettingsPanel::FrameRateText)
        .field("DoorKeyText", &SettingsPanel::DoorKeyText)
        .field("LootKeyText", &SettingsPanel::LootKeyText)
        .field("PickKeyText", &SettingsPanel::PickKeyText)
        .field("DropKeyText", &SettingsPanel::DropKeyText)
        .field("PauseKeyText", &SettingsPanel::PauseKeyText)
        .handler("SettingsButton", &SettingsPanel::SettingsButton)
        .handler("CloseSettings", &SettingsPanel::CloseSettings)
        .handler("VolumeUp", &SettingsPanel::VolumeUp)
        .handler("VolumeDown", &SettingsPanel::VolumeDown)
        .handler("SensitivityUp", &SettingsPanel::SensitivityUp)
        .handler("SensitivityDown", &SettingsPanel::SensitivityDown)
        .handler("InvertLook", &SettingsPanel::InvertLook)
        .handler("Fullscreen", &SettingsPanel::Fullscreen)
        .handler("FrameRate", &SettingsPanel::FrameRate)
        .handler("BindDoor", &SettingsPanel::BindDoor)
        .handler("BindLoot", &SettingsPanel::BindLoot)
        .handler("BindPick", &SettingsPanel::BindPick)
        .handler("BindDrop", &SettingsPanel::BindDrop)
        .handler("BindPause", &SettingsPanel::BindPause)
        .handler("ResetSettings", &SettingsPanel::ResetSettings);
}
HB_REGISTER(SettingsPanel);

void SettingsPanel::onCreate() {
    // Problems with the file were reported when the game started.
    std::vector<std::string> problems;
    settings_ = GameSettings::load(GameSettings::currentFile(), problems);
}

void SettingsPanel::SettingsButton() {
    playClickSound();
    std::vector<std::string> problems;
    // Reloading replaces the working copy, so the panel opens with what the file holds now and not
    // with what was read in onCreate().
    settings_ = GameSettings::load(GameSettings::currentFile(), problems);
    for (const auto& problem : problems) Log::warning("Settings: " + problem);
    Panel->setActive(true);
    show();
}

void SettingsPanel::CloseSettings() {
    playClickSound();
    // KeyCapture is shared, so the wait is cancelled only when this panel has one pending.
    if (waitingAction_ >= 0) KeyCapture::cancel();
    waitingAction_ = -1;
    Panel->setActive(false);
}

void SettingsPanel::VolumeUp() {
    playClickSound();
    settings_.masterVolume = stepped(settings_.masterVolume, 1.0f, 0.0f, 1.0f);
    commit();
}

void SettingsPanel::VolumeDown() {
    playClickSound();
    settings_.masterVolume = stepped(settings_.masterVolume, -1.0f, 0.0f, 1.0f);
    commit();
}

void SettingsPanel::SensitivityUp() {
    playClickSound();
    settings_.mouseSensitivity =
        stepped(settings_.mouseSensitivity, 1.0f, GameSettings::kMinSensitivity, GameSettings::kMaxSensitivity);
    commit();
}

void SettingsPanel::SensitivityDown() {
    playClickSound();
    settings_.mouseSensitivity =
        stepped(settings_.mouseSensitivity, -1.0f, GameSettings::kMinSensitivity, GameSettings::kMaxSensitivity);
    commit();
}

void SettingsPanel::InvertLook() {
    playClickSound();
    settings_.invertLook = !settings_.invertLook;
    commit();
}

void SettingsPanel::Fullscreen() {
    playClickSound();
    // Flips the window state and not settings_.fullscreen, because commit() overwrites that field
    // from Screen.
    Screen::fullScreen = !Screen::fullScreen;
    commit();
}

void SettingsPanel::FrameRate() {
    playClickSound();
    const auto& choices = GameSettings::kFrameRateChoices;
    const auto at = std::find(choices.begin(), choices.end(), settings_.frameRateCap);
    // Moves to the next choice and wraps from the last to the first. A cap that is not in the list
    // also goes to the first; that test comes before at + 1, which must not be formed from the end
    // iterator.
    settings_.frameRateCap = at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
    commit();
}

// The numbers index GameSettings::kActions, settings_.keys and the keyTexts array in show(), so
// all of them must keep the order door, loot, pick, drop, pause.
void SettingsPanel::BindDoor() { bind(0); }
void SettingsPanel::BindLoot() { bind(1); }
void SettingsPanel::BindPick() { bind(2); }
void SettingsPanel::BindDrop() { bind(3); }
void SettingsPanel::BindPause() { bind(4); }

void SettingsPanel::ResetSettings() {
    playClickSound();
    if (waitingAction_ >= 0) KeyCapture::cancel();
    waitingAction_ = -1;
    // Resets the key bindings too, but not the window mode: commit() copies the current
    // Screen::fullScreen over the default.
    settings_ = GameSettings{};
    commit();
}

void SettingsPanel::bind(int action) {
    playClickSound();
    // Set before show() so that the row reads "press a key". Pressing another bind button during a
    // wait simply moves the wait to that action.
    waitingAction_ = action;
    KeyCapture::begin();
    show();
}

void SettingsPanel::onFrame() {
    // The window may change under the open panel (F11, the window manager).
    const Text* shown = FullscreenText.component();
    // The displayed text serves as the record of the last known state. show() brings it up to
    // date, so one change of the window causes one redraw.
    if (Panel && Panel->activeSelf() && shown && shown->text != onOff(Screen::fullScreen)) show();
    if (waitingAction_ < 0) return;
    auto key = KeyCapture::take();
    if (!key) {
        // Someone else ended the wait (another panel, a focus change): stop showing it.
        if (!KeyCapture::waiting()) {
            waitingAction_ = -1;
            show();
        }
        return;
    }
    // Cleared before commit(), whose show() would otherwise still print "press a key" on this row.
    const int action = std::exchange(waitingAction_, -1);
    // Escape keeps the old binding, so it cannot be assigned here; the commit that follows still
    // restores the row's text.
    if (*key != "Escape") settings_.bindKey(GameSettings::kActions[static_cast<std::size_t>(action)].name, *key);
    commit();
}

void SettingsPanel::commit() {
    // Fullscreen is what the window is (F11 and --fullscreen change it too), so a save keeps that.
    settings_.fullscreen = Screen::fullScreen;
    std::string error;
    if (!settings_.save(GameSettings::currentFile(), error)) {
        Log::warning("Settings not saved: " + error);
        PlayerNotice::post(kSettingsNotSaved);
    }
    // Runs even when the save failed, so the change takes effect now although the file does not
    // have it.
    settings_.apply();
    show();
}

void SettingsPanel::show() {
    VolumeText->text = percent(settings_.masterVolume);
    SensitivityText->text = percent(settings_.mouseSensitivity);
    InvertText->text = onOff(settings_.invertLook);
    FullscreenText->text = onOff(Screen::fullScreen);
    FrameRateText->text = frameRate(settings_.frameRateCap);
    const Ref<Text>* keyTexts[] = {&DoorKeyText, &LootKeyText, &PickKeyText, &DropKeyText, &PauseKeyText};
    // Runs over kActions, so keyTexts needs an entry for each action; adding one means adding its
    // text field and bind handler too.
    for (std::size_t i = 0; i < GameSettings::kActions.size(); ++i)
        (*keyTexts[i])->text = static_cast<int>(i) == waitingAction_ ? "press a key" : settings_.keys[i];
}

}  // namespace hb
