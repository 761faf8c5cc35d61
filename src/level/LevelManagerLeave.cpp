/*
 * Carries out the buttons that leave a level. Each one calls leaving first, then asks SceneManager
 * for a scene; Next and Retry take its name from the variant, or use build indices when that is
 * empty.
 */
#include <string_view>

#include "ads/AdsManager.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/ClickSound.h"

namespace hb {

void LevelManager::leaving(std::string_view line) {
    // Time scale first: a pause or a police catch must not freeze the scene that comes next.
    Time::scale = 1.0f;
    playClickSound();
    if (!line.empty()) Log::debug(line);
    if (AdsManager* ads = AdsManager::Instance()) ads->hideBigBanner();
}

void LevelManager::NextButton() {
    leaving("Nextbutton");
    // Without a name, build index 4 leads to 5, so the build order decides which level follows.
    if (variant_.nextScene.empty()) SceneManager::loadScene(SceneManager::activeScene().buildIndex + 1);
    else SceneManager::loadScene(variant_.nextScene);
}

void LevelManager::MainButton() {
    leaving("mainbutton");
    SceneManager::loadScene("Main Menu");
}

void LevelManager::Retry() {
    leaving({});
    if (variant_.retryScene.empty()) SceneManager::loadScene(SceneManager::activeScene().buildIndex);
    else SceneManager::loadScene(variant_.retryScene);
}

}  // namespace hb
