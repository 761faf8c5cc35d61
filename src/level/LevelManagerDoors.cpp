#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicDirector.h"
#include "platform/core/Camera.h"
#include "platform/core/Captions.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/RequireComponent.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

// Door-table entries of the register keys (kDoorKeys is in table order).
constexpr int kMainGateEntry = 0;
constexpr int kMainDoorEntry = 1;
constexpr int kFirstSmallDoorEntry = 2;   // "door2" ... "door9": the entry is the key's digit
constexpr int kFirstTopDoorEntry = 10;    // "top_door1" ... "top_door6": the digit plus 9
constexpr int kDoorTableEntries = 16;

bool selected(int entry) { return Preferences::getInt(kDoorKeys[static_cast<std::size_t>(entry)]) == 1; }

}  // namespace

void LevelManager::toggleDoor(int entry, bool withSounds) {
    Animator& door = *AllAnimators.at(static_cast<std::size_t>(entry));
    const bool open = door.getBool("is_door_open");
    door.setBool("is_door_open", !open);
    // The log tells a bug report (and a window test) which door moved.
    Log::debug("Door " + door.object().name() + (open ? " closes" : " opens"));
    door.setBool("is_door_close", open);
    if (withSounds) requireComponent<AudioSource>(open ? "DoorCloseSound" : "DoorOpenSound").play();
    // A door the player cannot see is heard only: say so for one who cannot hear it.
    const glm::vec3 at = door.object().transform.position();
    if (const Camera* camera = Camera::main(); withSounds && camera && !camera->sees(at))
        Captions::say(open ? "A door closes" : "A door opens", at);
}

void LevelManager::DoorOpenClose() {
    // Each test stands on its own: every entry whose key reads 1 moves in this one press.
    if (selected(kMainGateEntry)) toggleDoor(kMainGateEntry, false);
    if (selected(kMainDoorEntry)) {
        // Every press on the main door sets off the alarm again, opening or closing.
        Preferences::setInt(kStartTimerKey, 1);
        requireComponent<AudioSource>("Sound").play();
        Captions::say("Alarm ringing", AllAnimators.at(static_cast<std::size_t>(kMainDoorEntry))->object().transform.position());
        if (auto* music = MusicDirector::current()) music->setAlarm(true);
        PanelImage->setActive(true);
        counttext1->setActive(true);
        counttext2->setActive(true);
        toggleDoor(kMainDoorEntry, true);
        if (variant_.ordinary) {
            Preferences::setInt(kDoorHintKey, 1);
            requireComponent<hb::Image>(kDoorHintKey).enabled = false;
            for (i = 0; i < static_cast<int>(foot.size()); ++i) foot[static_cast<std::size_t>(i)]->enabled = false;
        }
    }
    for (int entry = kFirstSmallDoorEntry; entry < kFirstTopDoorEntry; ++entry)
        if (selected(entry)) toggleDoor(entry, true);
    for (int entry = kFirstTopDoorEntry; entry < kDoorTableEntries; ++entry)
        if (selected(entry)) toggleDoor(entry, false);
    if (variant_.ordinary && Preferences::getInt(kSellPointKey) == 1) toggleDoor(kSellPointDoorEntry, false);
}

}  // namespace hb
