/*
 * Rings the alarm, counts its time down and fails the level when that runs out. A stored
 * preference is the running flag: ring sets it to 1, failWhenOut puts it back to 0. In a frame
 * countDown comes before failWhenOut, which tests the timer it lowered.
 */
#include "level/LevelAlarm.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicDirector.h"
#include "platform/core/Captions.h"
#include "platform/core/Format.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

bool LevelAlarm::running() { return Preferences::getInt(kStartTimerKey) == 1; }

// The timer is not reset here, so a repeated press lets the countdown go on from the seconds left.
void LevelAlarm::ring(const glm::vec3& door) {
    // Every press on the main door sets off the alarm again, opening or closing.
    Preferences::setInt(kStartTimerKey, 1);
    requireComponent<AudioSource>("Sound").play();
    Captions::say("Alarm ringing", door);
    if (auto* music = MusicDirector::current()) music->setAlarm(true);
    f_.panelImage->setActive(true);
    f_.counttext1->setActive(true);
    f_.counttext2->setActive(true);
}

bool LevelAlarm::countDown(float seconds, bool won) {
    f_.timer -= seconds;
    f_.display->text = formatF00(f_.timer);
    // A won level stays won from the moment of the win, before its panel shows: no siren, no failure.
    const bool due = f_.timer <= 10.0f && hooterWaiting && !won;
    // With 10.01 s left, a 0.02 s frame gives 9.99 and returns true; the cleared flag makes later
    // frames return false.
    if (due) hooterWaiting = false;
    return due;
}

void LevelAlarm::failWhenOut(bool won) {
    const bool out = f_.timer <= 0.0f && failed == 0 && !won;
    if (!out) return;
    Preferences::setInt(kStartTimerKey, 0);
    f_.failedPanel->setActive(true);
    requireComponent<AudioSource>("Police Sound").stop();
    requireComponent<AudioSource>("Cry").play();
    if (auto* music = MusicDirector::current()) music->sting(MusicDirector::Sting::TimeUp);
    // Latched, so a door press that sets the countdown running again cannot fail the level twice.
    failed = 1;
}

void LevelAlarm::soundSiren() {
    requireComponent<AudioSource>("Police Sound").play();
    Captions::say("Siren: the police are coming");
}

void LevelAlarm::silence() {
    silenced_ = true;
    // A scene without the siren object is passed over.
    if (SceneObject* siren = SceneObject::find("Police Sound"))
        if (auto* sound = siren->component<AudioSource>()) sound->stop();
}

}  // namespace hb
