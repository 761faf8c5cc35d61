#include "level/LevelManager.h"
#include "level/RequireComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void LevelManager::countdownStep() {
    Timer -= Time::frameTime;
    DisplayTime->text = formatF00(Timer);
    // Both tests see the new value: one long frame can start the siren and fail the level.
    if (Timer <= 10.0f && HooterCounter) {
        HooterCounter = false;
        delay3();
    }
    // A won level stays won: once its level-won panel shows, running out of time no longer fails it.
    if (Timer <= 0.0f && k == 0 && !levelWonShown()) {
        Preferences::setInt(kStartTimerKey, 0);
        FailedPanel->setActive(true);
        requireComponent<AudioSource>("Police Sound").stop();
        requireComponent<AudioSource>("Cry").play();
        k = 1;
    }
}

void LevelManager::delay3() {
    requireComponent<AudioSource>("Police Sound").play();
    startSequence(delay4());
}

Sequence LevelManager::delay4() {
    co_await WaitForSeconds{0.3f};
    requireComponent<hb::Image>("Hooter").sprite = Image.at(0);
    co_await WaitForSeconds{0.3f};
    requireComponent<hb::Image>("Hooter").sprite = Image.at(1);
    // Nothing stops the blink until the scene goes.
    startSequence(delay4());
}

}  // namespace hb
