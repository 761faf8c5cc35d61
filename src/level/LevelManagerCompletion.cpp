/*
 * Plays out a won level: Delay1 waits a second, shows the win, swaps the sounds, takes away the
 * controls and the police man's walker, and writes the unlock last. Delay2, the phone sale's
 * sequence, goes through the same showLevelWon and hideControls. levelWon reads the decision
 * itself, while levelWonShown reads the panel, which opens only after the wait.
 */
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicDirector.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/Scene.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Canvas.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

void unlockAfterWin(CompletionUnlock rule) {
    switch (rule) {
    case CompletionUnlock::ByProgress:
        // The marker is used up here, so a later win by this rule goes on to the Level4 test: with
        // the marker at 0 and Level4 at 1, Level6 opens.
        if (Preferences::getInt(kLevel1Marker) == 1) {
            Preferences::setInt(kLevel1Marker, 0);
            Preferences::setInt("Level2", 1);
        } else if (Preferences::getInt("Level4") == 1) {
            Preferences::setInt("Level6", 1);
        } else {
            Preferences::setInt("Level5", 1);
        }
        return;
    case CompletionUnlock::Level4:
        Preferences::setInt("Level4", 1);
        return;
    case CompletionUnlock::Level8:
        Preferences::setInt("Level8", 1);
        return;
    }
}

}  // namespace

Sequence LevelManager::Delay1() {
    co_await WaitForSeconds{1.0f};
    if (variant_.completionLiftsTimer) Timer = 10000.0f;
    showLevelWon();
    requireComponent<AudioSource>("Police Sound").stop();
    requireComponent<AudioSource>("Laugh").play();
    if (auto* music = MusicDirector::current()) music->sting(MusicDirector::Sting::Win);
    hideControls();
    // The police man's walker lives in another folder; it is reached by its type name, as the scene names it.
    Component* walker = SceneObject::require("PoliceMan").componentByType("pathFollower");
    if (!walker) throw MissingObject("'PoliceMan' has no pathFollower");
    walker->enabled = false;
    unlockAfterWin(variant_.unlock);
}

void LevelManager::showLevelWon() {
    CompletePanel->setActive(true);
    PanelCamera->setActive(true);
    CashParticle->setActive(true);
    // Once the records are written writeOnce gives no value, so a later call leaves the NewBest
    // label as the first one set it.
    if (const auto newBest = run_.writeOnce(object().scene().name(), ParTime))
        if (SceneObject* label = CompletePanel->descendant("NewBest")) label->setActive(*newBest);
}

void LevelManager::hideControls() {
    requireComponent<Canvas>("Canvas").enabled = false;
    requireComponent<Canvas>("CF2-Canvas").enabled = false;
}

bool LevelManager::levelWon() const { return completionLatch() != 0 || sale_.phoneWasSold(); }

bool LevelManager::levelWonShown() const {
    // The same test the police man makes before a catch, so the two never disagree about a won level.
    const SceneObject* panel = CompletePanel.get();
    // A panel that isn't bound reads as not shown.
    return panel && panel->activeInScene();
}

}  // namespace hb
