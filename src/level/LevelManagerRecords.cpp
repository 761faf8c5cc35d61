// The run's records: its time, cash and stars, written once when the level-won panel shows.
#include <cmath>

#include "level/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "shell/LevelRecords.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

/// 1..8 for a level scene, 0 for any other (a test's scene).
int levelOfScene(std::string_view scene) {
    // Level scenes start at index 2, so index 2 gives level 1 and index 9 gives level 8.
    for (std::size_t n = 2; n < kSceneNames.size(); ++n)
        if (kSceneNames[n] == scene) return static_cast<int>(n) - 1;
    return 0;
}

}  // namespace

void LevelManager::countPlayTime() {
    runSeconds_ += Time::frameTime;
    bankPlayTime();
}

void LevelManager::bankPlayTime() {
    const int whole = static_cast<int>(runSeconds_);
    if (whole <= playSecondsBanked_) return;
    recordPlaySeconds(whole - playSecondsBanked_);
    playSecondsBanked_ = whole;
}

LevelManager::~LevelManager() { bankPlayTime(); }

void LevelManager::noteWin() {
    // Below zero means no win noted yet, so the first win's time stands.
    if (winSeconds_ < 0.0) winSeconds_ = runSeconds_;
}

void LevelManager::writeRecords() {
    if (recordsWritten_) return;
    recordsWritten_ = true;
    LevelWin win;
    win.level = levelOfScene(object().scene().name());
    const double seconds = winSeconds_ < 0.0 ? runSeconds_ : winSeconds_;
    win.timeMs = static_cast<int>(std::lround(seconds * 1000.0));
    win.cash = cashThisRun_;
    win.allFourItems = handledItems_ == 0xF;
    // A ParTime of 0 sets no par; finishing exactly on par counts as within it.
    win.withinPar = ParTime > 0.0f && seconds <= ParTime;
    win.unseen = !seenByPolice_;
    const bool newBest = recordWin(win);
    bankPlayTime();
    if (SceneObject* label = CompletePanel->descendant("NewBest")) label->setActive(newBest);
}

}  // namespace hb
