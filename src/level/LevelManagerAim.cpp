#include "level/AimCone.h"
#include "level/LevelManager.h"
#include "platform/core/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/core/Log.h"
#include "platform/core/RequireComponent.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

constexpr std::string_view kOutOfReachLine = "Bahrli else Wali Line";
constexpr std::string_view kNothingToDoLine = "Internal else Wali Line";

}  // namespace

void LevelManager::lookAt() {
    ray = MainCamera->rayThroughViewport({0.5f, 0.5f});
    // A miss empties `hit`; looking at the sky leaves every key, button and label as the last hit left them.
    const bool centre = Physics::raycast(ray, hit);
    const bool inReach = centre && hit.distance <= ObjectDetectionDistance;
    std::optional<AimTag> row = inReach ? matchAimTag(hit.tag, variant_.ordinary) : std::nullopt;
    // Nothing to act on under the crosshair within reach: the nearest thing to act on within reach around it counts
    // as aimed at, except what the crosshair itself is on beyond reach (a door too far stays too far).
    if (!row && aimableNear(ray.origin)) row = aimAround(centre && !inReach ? hit.object : nullptr);
    if (row) applyAim(*row);
    else if (centre) lookAwayReset(inReach ? kNothingToDoLine : kOutOfReachLine);
}

bool LevelManager::aimableNear(const glm::vec3& eye) {
    // The rays around the crosshair are many; with nothing to act on anywhere near (driving down the street, a bare
    // room) none of them could find anything.
    // Nor while the on-foot buttons are out of sight (driving): whatever the rays found could not be acted on.
    const auto shown = [](const Ref<Button>& b) { return b && b->visibleToPlayer(); };
    if (!shown(DoorButton) && !shown(PickItemsButton)) return false;
    // An object's origin may lie at one end of its collider (a gate's hinge): reach plus the widest of them.
    constexpr float kWidestAimable = 5.0f;
    return aimables_.anyWithin(object().scene(), variant_.ordinary, eye, ObjectDetectionDistance + kWidestAimable);
}

std::optional<AimTag> LevelManager::aimAround(const SceneObject* tooFar) {
    const glm::vec3 up = MainCamera->transform().up();
    for (const glm::vec2& offset : aimConeOffsets()) {
        RaycastHit near;
        const glm::vec3 direction = aimConeDirection(ray.direction, up, offset);
        if (!Physics::raycast(ray.origin, direction, near, ObjectDetectionDistance) || near.object == tooFar) continue;
        if (auto row = matchAimTag(near.tag, variant_.ordinary)) {
            hit = near;
            return row;
        }
    }
    return std::nullopt;
}

void LevelManager::applyAim(const AimTag& row) {
    switch (row.kind) {
    case AimKind::Carryable:
        CrossHair->sprite = Hand;
        PickHandButton->interactable = true;
        return;
    case AimKind::Door:
        doors_.select(row.index);
        CrossHair->sprite = Hand;
        DoorButton->interactable = true;
        Log::debug(row.log);
        if (variant_.ordinary && row.index == 1 && Preferences::getInt(kDoorHintKey) == 0)
            requireComponent<hb::Image>(kDoorHintKey).enabled = true;
        return;
    case AimKind::SellPointDoor:
        doors_.select(-1);
        Preferences::setInt(kSellPointKey, 1);
        CrossHair->sprite = Hand;
        DoorButton->interactable = true;
        Log::debug(row.log);
        return;
    case AimKind::Loot:
        loot_.aimAt(row.index);
        PickItemsButton->interactable = true;
        Log::debug(row.log);
        if (variant_.ordinary && Preferences::getInt(kPickHintKey) == 0)
            requireComponent<hb::Image>(kPickHintKey).enabled = true;
        return;
    case AimKind::HandOver:
        Preferences::setInt(kHandOverKey, 1);
        CrossHair->sprite = Hand;
        PickItemsButton->interactable = true;
        Log::debug(row.log);
        return;
    }
}

void LevelManager::lookAwayReset(std::string_view line) {
    loot_.aimAway();
    Preferences::setInt(kHandOverKey, 0);
    if (variant_.ordinary) Preferences::setInt(kSellPointKey, 0);
    CrossHair->sprite = Original;
    PickHandButton->interactable = false;
    DoorButton->interactable = false;
    PickItemsButton->interactable = false;
    Log::debug(line);
    if (!variant_.ordinary) return;
    requireComponent<hb::Image>(kDoorHintKey).enabled = false;
    requireComponent<hb::Image>(kPickHintKey).enabled = false;
}

}  // namespace hb
