#include "level/LevelManager.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/Time.h"

namespace hb {

void LevelManager::countdownStep() {
    // Both tests see the new value: one long frame can start the siren and fail the level.
    const bool won = levelWon();
    if (alarm_.countDown(Time::frameTime, won)) delay3();
    alarm_.failWhenOut(won);
}

void LevelManager::delay3() {
    LevelAlarm::soundSiren();
    startSequence(delay4());
}

Sequence LevelManager::delay4() {
    // The blink goes on until the scene goes or the win shows.
    co_await WaitForSeconds{0.3f};
    if (levelWonShown()) co_return;
    requireComponent<hb::Image>("Hooter").sprite = Image.at(0);
    co_await WaitForSeconds{0.3f};
    if (levelWonShown()) co_return;
    requireComponent<hb::Image>("Hooter").sprite = Image.at(1);
    startSequence(delay4());
}

}  // namespace hb
