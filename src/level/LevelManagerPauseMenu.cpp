/*
 * Freezes game time while the pause panel is up and lets it run again on Resume, with the big
 * banner shown and hidden alongside.
 */
#include "ads/AdsManager.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/BugReport.h"
#include "platform/core/Time.h"
#include "shell/ClickSound.h"

namespace hb {

void LevelManager::PauseButton() {
    playClickSound();
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->showBigBanner();
        ads->ShowPrismADS();
    }
    PausePanel->setActive(true);
    Time::scale = 0.0f;
    Log::debug("Paused");
}

void LevelManager::ReportBug() {
    playClickSound();
    BugReport::ask();
}

void LevelManager::Resume() {
    // Set to 1 whatever the scale was when PauseButton froze it.
    Time::scale = 1.0f;
    playClickSound();
    if (AdsManager* ads = AdsManager::Instance()) ads->hideBigBanner();
    PausePanel->setActive(false);
}

}  // namespace hb
