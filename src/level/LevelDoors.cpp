#include "level/LevelDoors.h"

#include <string>

#include "level/LevelVariant.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Captions.h"
#include "platform/core/Log.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

constexpr int kFirstSmallDoor = 2;   // "door2" ... "door9": the entry is the key's digit
constexpr int kFirstTopDoor = 10;    // "top_door1" ... "top_door6": the digit plus 9
constexpr int kRegisterKeys = 16;

}  // namespace

void LevelDoors::select(int entry) {
    if (written_ == entry && writtenAt_ == Preferences::changeCount()) return;
    for (std::size_t n = 0; n < kDoorKeys.size(); ++n)
        Preferences::setInt(kDoorKeys[n], static_cast<int>(n) == entry ? 1 : 0);
    written_ = entry;
    writtenAt_ = Preferences::changeCount();
}

bool LevelDoors::selected(int entry) { return Preferences::getInt(kDoorKeys[static_cast<std::size_t>(entry)]) == 1; }

void LevelDoors::toggle(int entry, bool withSounds) {
    Animator& door = *table_.at(static_cast<std::size_t>(entry));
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

void LevelDoors::toggleSelectedInside(bool sellPoint) {
    // Each test stands on its own: every entry whose key reads 1 moves in this one press.
    for (int entry = kFirstSmallDoor; entry < kFirstTopDoor; ++entry)
        if (selected(entry)) toggle(entry, true);
    for (int entry = kFirstTopDoor; entry < kRegisterKeys; ++entry)
        if (selected(entry)) toggle(entry, false);
    if (sellPoint) toggle(kSellPointDoorEntry, false);
}

glm::vec3 LevelDoors::where(int entry) const { return table_.at(static_cast<std::size_t>(entry))->object().transform.position(); }

}  // namespace hb
