#pragma once
#include <string>

#include "platform/app/GameSettings.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace hb {

/// The settings panel of the main menu: master volume, mouse sensitivity, invert look, fullscreen and the action
/// keys. Every change is saved to the settings file and put into effect at once. Each handler begins with the click
/// sound. Game thread.
class SettingsPanel : public Behaviour {
    HB_COMPONENT(SettingsPanel)
public:
    /// The panel shown by SettingsButton and hidden by CloseSettings.
    ObjectRef Panel;
    /// Where each value is shown.
    Ref<Text> VolumeText, SensitivityText, InvertText, FullscreenText, FrameRateText;
    Ref<Text> DoorKeyText, LootKeyText, PickKeyText, DropKeyText, PauseKeyText;

    static void describe(TypeBuilder<SettingsPanel>& t);

    void onCreate() override;
    void onFrame() override;

    /// Shows the panel with the settings as the file has them.
    void SettingsButton();
    /// Hides the panel; a key binding still waiting is dropped.
    void CloseSettings();
    /// Volume and sensitivity in steps of a tenth.
    void VolumeUp();
    void VolumeDown();
    void SensitivityUp();
    void SensitivityDown();
    void InvertLook();
    void Fullscreen();
    /// The next frame-rate cap: Auto, 30, 60, 120, 144, Off, and round again.
    void FrameRate();
    /// The next key pressed becomes the key of that action (Escape keeps the old one).
    void BindDoor();
    void BindLoot();
    void BindPick();
    void BindDrop();
    void BindPause();
    /// Everything back to how the game comes.
    void ResetSettings();

private:
    void bind(int action);
    /// Saves, applies and shows the settings after a change.
    void commit();
    void show();

    GameSettings settings_;
    int waitingAction_ = -1;
};

}  // namespace hb
