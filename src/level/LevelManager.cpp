#include "level/LevelManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void LevelManager::Start() {
    // The alarm stands still until the main door is operated, whatever the last level left behind.
    PlayerPrefs::SetInt(kStartTimerKey, 0);
    ScoreText->text = std::to_string(PlayerPrefs::GetInt(kScoreKey));
    CountText->text = std::to_string(CounterValue);
}

void LevelManager::Update() {
    if (PlayerPrefs::GetInt(kStartTimerKey) == 1) countdownStep();
    completionTest();
    handSlotTest();
    lookAt();
}

void LevelManager::completionTest() {
    // Exactly 4: a count that jumps past it never wins.
    int& latch = completionLatch();
    if (CounterValue != 4 || latch != 0) return;
    Debug::Log("Yahan Fun Complete hoa");
    latch = 1;
    StartCoroutine(Delay1());
}

void LevelManager::handSlotTest() {
    if (!ItemSlot->sprite.empty()) return;
    ItemSlot->enabled = false;
    DropHandButton->interactable = false;
}

}  // namespace hb
