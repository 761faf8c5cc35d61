/*
 * Starts a level and drives its frame loop. Each frame adds to the run's time, steps the countdown
 * if the alarm runs, tests for the win, then sees to the siren, the sale, the hand slot and the
 * aim. The win test reads the loot count, which the pick button raises.
 */
#include "level/LevelManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/PlayerView.h"
#include "platform/core/Scene.h"
#include "platform/replay/BestRunGhost.h"
#include "platform/replay/BestRuns.h"
#include "platform/core/Time.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void LevelManager::onStart() {
    // The alarm stands still until the main door is operated, whatever the last level left behind.
    Preferences::setInt(kStartTimerKey, 0);
    ScoreText->text = std::to_string(Preferences::getInt(kScoreKey));
    loot_.showCount();
    showBestRunGhost();
}

void LevelManager::showBestRunGhost() {
    const int level = RunRecord::levelOfScene(object().scene().name());
    if (!PlayerView::bestRunGhost || level == 0) return;
    if (auto best = BestRuns::read(level)) BestRunGhost::spawn(object().scene(), std::move(best->track));
}

void LevelManager::onFrame() {
    run_.count(Time::frameTime);
    if (LevelAlarm::running()) countdownStep();
    completionTest();
    // silence() turns sirenOn() false, so this branch is taken once.
    if (alarm_.sirenOn() && levelWonShown()) alarm_.silence();
    sale_.closeWhenEmpty();
    handSlotTest();
    lookAt();
}

void LevelManager::completionTest() {
    // Exactly 4: a count that jumps past it never wins.
    int& latch = completionLatch();
    if (loot_.count != 4 || latch != 0) return;
    Log::debug("Yahan Fun Complete hoa");
    // Set before the sequence starts: while the count stays 4, each later frame would otherwise
    // start another.
    latch = 1;
    run_.noteWin();
    startSequence(Delay1());
}

void LevelManager::handSlotTest() {
    // This only switches off; a filled slot is left as it is.
    if (!ItemSlot->sprite.empty()) return;
    ItemSlot->enabled = false;
    DropHandButton->interactable = false;
}

}  // namespace hb
