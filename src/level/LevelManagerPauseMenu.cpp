#include "ads/AdsManager.h"
#include "level/LevelManager.h"
#include "platform/core/Time.h"
#include "shell/ClickSound.h"

namespace hb {

void LevelManager::PauseButton() {
    playClickSound();
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->showBigBanner();
        ads->ShowPrismADS();
    }
    PausePanel->SetActive(true);
    Time::timeScale = 0.0f;
}

void LevelManager::Resume() {
    Time::timeScale = 1.0f;
    playClickSound();
    if (AdsManager* ads = AdsManager::Instance()) ads->hideBigBanner();
    PausePanel->SetActive(false);
}

}  // namespace hb
