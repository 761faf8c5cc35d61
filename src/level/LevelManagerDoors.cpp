#include "level/LevelManager.h"
#include "level/RequireComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

// Door-table entries of the register keys (kDoorKeys is in table order).
constexpr int kMainGateEntry = 0;
constexpr int kMainDoorEntry = 1;
constexpr int kFirstSmallDoorEntry = 2;   // "door2" ... "door9": the entry is the key's digit
constexpr int kFirstTopDoorEntry = 10;    // "top_door1" ... "top_door6": the digit plus 9
constexpr int kDoorTableEntries = 16;

bool selected(int entry) { return PlayerPrefs::GetInt(kDoorKeys[static_cast<std::size_t>(entry)]) == 1; }

}  // namespace

void LevelManager::toggleDoor(int entry, bool withSounds) {
    Animator& door = *AllAnimators.at(static_cast<std::size_t>(entry));
    const bool open = door.GetBool("is_door_open");
    door.SetBool("is_door_open", !open);
    door.SetBool("is_door_close", open);
    if (withSounds) requireComponent<AudioSource>(open ? "DoorCloseSound" : "DoorOpenSound").Play();
}

void LevelManager::DoorOpenClose() {
    // Each test stands on its own: every entry whose key reads 1 moves in this one press.
    if (selected(kMainGateEntry)) toggleDoor(kMainGateEntry, false);
    if (selected(kMainDoorEntry)) {
        // Every press on the main door sets off the alarm again, opening or closing.
        PlayerPrefs::SetInt(kStartTimerKey, 1);
        requireComponent<AudioSource>("Sound").Play();
        PanelImage->SetActive(true);
        counttext1->SetActive(true);
        counttext2->SetActive(true);
        toggleDoor(kMainDoorEntry, true);
        if (variant_.ordinary) {
            PlayerPrefs::SetInt(kDoorHintKey, 1);
            requireComponent<hb::Image>(kDoorHintKey).enabled = false;
            for (i = 0; i < static_cast<int>(foot.size()); ++i) foot[static_cast<std::size_t>(i)]->enabled = false;
        }
    }
    for (int entry = kFirstSmallDoorEntry; entry < kFirstTopDoorEntry; ++entry)
        if (selected(entry)) toggleDoor(entry, true);
    for (int entry = kFirstTopDoorEntry; entry < kDoorTableEntries; ++entry)
        if (selected(entry)) toggleDoor(entry, false);
    if (variant_.ordinary && PlayerPrefs::GetInt(kSellPointKey) == 1) toggleDoor(kSellPointDoorEntry, false);
}

}  // namespace hb
