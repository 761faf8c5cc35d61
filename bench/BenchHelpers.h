#pragma once
#include <ctime>

#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace hb::bench {

/// CPU seconds of every thread of this process (the GL driver's included).
inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// In "Scene 1st", just started: the car gone and the player on foot in the front room, facing door2, as after
/// parking. Returns what is missing, or nullptr.
inline const char* standInFrontRoomFacingDoor2(Scene& scene) {
    if (SceneObject* car = SceneObject::find("Car")) car->setActive(false);
    auto* walker = scene.findFirst<FirstPersonWalker>();
    SceneObject* door = SceneObject::find("door2");
    if (!walker || !door) return "no walker or no door2";
    walker->teleport({-5.35f, 0.02f, 16.38f});
    walker->lookAt(door->componentInChildren<Collider>()->worldCenter());
    return nullptr;
}

}  // namespace hb::bench
