#include "level/LevelManager.h"
#include "level/RequireComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

void unlockAfterWin(CompletionUnlock rule) {
    switch (rule) {
    case CompletionUnlock::ByProgress:
        if (PlayerPrefs::GetInt(kLevel1Marker) == 1) {
            PlayerPrefs::SetInt(kLevel1Marker, 0);
            PlayerPrefs::SetInt("Level2", 1);
        } else if (PlayerPrefs::GetInt("Level4") == 1) {
            PlayerPrefs::SetInt("Level6", 1);
        } else {
            PlayerPrefs::SetInt("Level5", 1);
        }
        return;
    case CompletionUnlock::Level4:
        PlayerPrefs::SetInt("Level4", 1);
        return;
    case CompletionUnlock::Level8:
        PlayerPrefs::SetInt("Level8", 1);
        return;
    }
}

}  // namespace

Sequence LevelManager::Delay1() {
    co_await WaitForSeconds{1.0f};
    if (variant_.completionLiftsTimer) Timer = 10000.0f;
    CompletePanel->SetActive(true);
    PanelCamera->SetActive(true);
    CashParticle->SetActive(true);
    requireComponent<AudioSource>("Police Sound").Stop();
    requireComponent<AudioSource>("Laugh").Play();
    requireComponent<Canvas>("Canvas").enabled = false;
    requireComponent<Canvas>("CF2-Canvas").enabled = false;
    // The police man's walker lives in another folder; it is reached by its type name, as the scene names it.
    Component* walker = SceneObject::Require("PoliceMan").componentByType("pathFollower");
    if (!walker) throw MissingObject("'PoliceMan' has no pathFollower");
    walker->enabled = false;
    unlockAfterWin(variant_.unlock);
}

}  // namespace hb
