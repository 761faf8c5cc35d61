#include "level/LevelManager.h"
#include "platform/core/Captions.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicDirector.h"
#include "platform/core/Format.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/Time.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void LevelManager::countdownStep() {
    Timer -= Time::frameTime;
    DisplayTime->text = formatF00(Timer);
    // Both tests see the new value: one long frame can start the siren and fail the level. A won level stays won
    // from the moment of the win, before its panel shows: no siren, no failure.
    const bool won = levelWon();
    if (Timer <= 10.0f && HooterCounter && !won) {
        HooterCounter = false;
        delay3();
    }
    if (Timer <= 0.0f && k == 0 && !won) {
        Preferences::setInt(kStartTimerKey, 0);
        FailedPanel->setActive(true);
        requireComponent<AudioSource>("Police Sound").stop();
        requireComponent<AudioSource>("Cry").play();
        if (auto* music = MusicDirector::current()) music->sting(MusicDirector::Sting::TimeUp);
        k = 1;
    }
}

void LevelManager::delay3() {
    requireComponent<AudioSource>("Police Sound").play();
    Captions::say("Siren: the police are coming");
    startSequence(delay4());
}

void LevelManager::silenceAlarm() {
    alarmSilenced_ = true;
    if (SceneObject* siren = SceneObject::find("Police Sound"))
        if (auto* sound = siren->component<AudioSource>()) sound->stop();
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
