#include <string>

#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Preferences.h"
#include "shell/ClickSound.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

/// The phone sale's unlock: every open level of 2, 4 and 6 opens the one after it, then the first pending start
/// marker (level 2, 4 or 6 started from the selection screen) opens its next level and is used up.
void unlockAfterPhoneSale() {
    static constexpr const char* kOpen[][2] = {{"Level2", "Level3"}, {"Level4", "Level5"}, {"Level6", "Level7"}};
    for (const auto& [open, next] : kOpen)
        if (Preferences::getInt(open) == 1) Preferences::setInt(next, 1);
    static constexpr const char* kMarkers[][2] = {{"2Level2", "Level3"}, {"2Level4", "Level5"}, {"2Level6", "Level7"}};
    for (const auto& [marker, next] : kMarkers) {
        if (Preferences::getInt(marker) != 1) continue;
        Preferences::setInt(next, 1);
        Preferences::setInt(marker, 0);
        return;
    }
}

}  // namespace

void LevelManager::FruitPanelButton() { sellOnPanel("Button1", 200, "FruitPanel", 0); }
void LevelManager::BooksPanelButton() { sellOnPanel("Button2", 400, "BookPanel", 1); }
void LevelManager::StatuePanelButton() { sellOnPanel("Button3", 600, "StatuePanel", 2); }
void LevelManager::PhonePanelButton() { sellOnPanel(nullptr, 800, "PhonePanel", 3); }

void LevelManager::sellOnPanel(const char* button, int award, const char* panel, int item) {
    if (variant_.ordinary) playClickSound();
    if (button) {
        requireComponent<Button>(button).interactable = true;
    } else {
        // The phone, whose panel has no button to free. In an ordinary level its sale wins the level.
        if (variant_.ordinary) {
            if (!levelWon()) noteWin();
            phoneSold_ = true;
            ++phoneSalesWaiting_;
        }
        startSequence(Delay2());
    }
    Preferences::addInt(kScoreKey, award);
    ScoreText->text = std::to_string(Preferences::getInt(kScoreKey));
    handledItems_ |= 1 << item;
    cashThisRun_ = cashThisRun_ > std::numeric_limits<int>::max() - award ? std::numeric_limits<int>::max()
                                                                          : cashThisRun_ + award;
    // A second press once the panel is gone credits again and ends here.
    SceneObject::require(panel).setActive(false);
}

Sequence LevelManager::Delay2() {
    if (!variant_.ordinary) {
        co_await WaitForSeconds{3.0f};
        // This load names no scene: the scene manager refuses it with a logged error and the level goes on.
        SceneManager::loadScene("");
        co_return;
    }
    co_await WaitForSeconds{1.0f};
    requireComponent<AudioSource>("Laugh").play();
    showLevelWon();
    hideControls();
    requireComponent<hb::Image>("SellPanel").enabled = false;
    requireComponent<hb::Image>("Image222").enabled = false;
    requireComponent<Text>("ScoreText1").enabled = false;
    --phoneSalesWaiting_;
    unlockAfterPhoneSale();
}

void LevelManager::sellPanelTest() {
    SceneObject* panel = SellPanel.get();
    if (!panel || !panel->activeSelf() || phoneSalesWaiting_ > 0) return;
    static constexpr const char* kSalePanels[] = {"FruitPanel", "BookPanel", "StatuePanel", "PhonePanel"};
    for (const char* name : kSalePanels)
        if (SceneObject::find(name)) return;
    // Nothing left to sell: the panel would only hide the view.
    panel->setActive(false);
    if (ScoreText1) ScoreText1->setActive(false);
    if (variant_.ordinary && ScoreImage) ScoreImage->setActive(false);
}

}  // namespace hb
