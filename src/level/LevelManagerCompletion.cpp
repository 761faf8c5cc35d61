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
    showLevelWon();
    requireComponent<AudioSource>("Police Sound").Stop();
    requireComponent<AudioSource>("Laugh").Play();
    hideControls();
    // The police man's walker lives in another folder; it is reached by its type name, as the scene names it.
    Component* walker = SceneObject::Require("PoliceMan").componentByType("pathFollower");
    if (!walker) throw MissingObject("'PoliceMan' has no pathFollower");
    walker->enabled = false;
    unlockAfterWin(variant_.unlock);
}

void LevelManager::showLevelWon() {
    CompletePanel->SetActive(true);
    PanelCamera->SetActive(true);
    CashParticle->SetActive(true);
}

void LevelManager::hideControls() {
    requireComponent<Canvas>("Canvas").enabled = false;
    requireComponent<Canvas>("CF2-Canvas").enabled = false;
}

bool LevelManager::levelWonShown() const {
    // The same test the police man makes before a catch, so the two never disagree about a won level.
    const SceneObject* panel = CompletePanel.get();
    return panel && panel->activeInHierarchy();
}

}  // namespace hb
