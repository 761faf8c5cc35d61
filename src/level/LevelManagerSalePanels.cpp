#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/SceneManager.h"
#include "shell/ClickSound.h"

namespace hb {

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
            if (!levelWon()) run_.noteWin();
            sale_.phoneSold();
        }
        startSequence(Delay2());
    }
    run_.handled(1 << item);
    run_.earned(award);
    sale_.credit(award, panel);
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
    sale_.phoneSaleShown();
    LevelSale::unlockAfterPhoneSale();
}

}  // namespace hb
