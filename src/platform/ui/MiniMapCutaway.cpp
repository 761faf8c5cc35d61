/*
 * Switches a minimap camera between its plain view and a cut-open view of a house. The start saves
 * the camera's own settings and measures the house's ground rectangle; each late frame then tests
 * the followed object's position against that rectangle, sets the camera from the result and
 * places the loot icons. The icons depend on the camera size chosen just before, so that order
 * matters.
 */
#include "platform/ui/MiniMapCutaway.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/MiniMapFollow.h"
#include "platform/ui/UiRect.h"

namespace hb {

HB_REGISTER(MiniMapCutaway);

namespace {
constexpr float kIconInset = 0.9f;  // share of the map's radius an icon keeps inside its edge
}  // namespace

void MiniMapCutaway::describe(TypeBuilder<MiniMapCutaway>& t) {
    t.field("loot", &MiniMapCutaway::loot)
        .field("icons", &MiniMapCutaway::icons)
        .field("map", &MiniMapCutaway::map)
        .field("house", &MiniMapCutaway::house)
        .field("cutHeight", &MiniMapCutaway::cutHeight)
        .field("insideSize", &MiniMapCutaway::insideSize);
}

void MiniMapCutaway::onStart() {
    // Saved before any frame changes them, because leaving the house restores these values.
    if (const auto* cam = object().component<Camera>()) {
        ownNearClip_ = cam->nearClip;
        ownSize_ = cam->orthographicSize;
    }
    placeIcons(false);
    // The house stands still: its outline is measured once.
    std::vector<const SceneObject*> open;
    // Walks the whole subtree with an explicit stack; the order of visits does not affect the
    // bounds.
    if (const SceneObject* h = house.get()) open.push_back(h);
    bool any = false;
    while (!open.empty()) {
        const SceneObject* o = open.back();
        open.pop_back();
        for (const SceneObject* c : o->children()) open.push_back(c);
        const auto* collider = o->component<Collider>();
        if (!collider) continue;
        const OrientedBox b = collider->worldBox();
        const glm::mat3 r = glm::mat3_cast(b.rotation);
        // Each column of r is one box axis in world space, so the absolute sums give the half size
        // of the upright box around it. Half extents 2 and 1 turned 45 degrees about the vertical
        // reach 0.707 * 2 + 0.707 * 1 = 2.12 along both x and z.
        const glm::vec3 reach = glm::abs(r[0]) * b.halfExtents.x + glm::abs(r[1]) * b.halfExtents.y +
                                glm::abs(r[2]) * b.halfExtents.z;
        const glm::vec2 lo(b.center.x - reach.x, b.center.z - reach.z), hi(b.center.x + reach.x, b.center.z + reach.z);
        // The first collider replaces the starting values; merging with them would stretch the
        // bounds to the world's origin.
        houseMin_ = any ? glm::min(houseMin_, lo) : lo;
        houseMax_ = any ? glm::max(houseMax_, hi) : hi;
        any = true;
    }
}

void MiniMapCutaway::onLateFrame() {
    auto* cam = object().component<Camera>();
    const auto* follow = object().component<MiniMapFollow>();
    SceneObject* player = follow ? follow->followed() : nullptr;
    if (!cam || !player) return;
    const glm::vec3 feet = player->transform.position();
    // The vectors' y holds world z. Height is not compared, so any floor counts as inside, and an
    // unmeasured house, with its minimum above its maximum, contains no point.
    inside_ = feet.x >= houseMin_.x && feet.x <= houseMax_.x && feet.z >= houseMin_.y && feet.z <= houseMax_.y;
    // Looking straight down, the near plane is a level cut: nothing above it is drawn.
    const float cut = transform().position().y - (feet.y + cutHeight);
    // With the camera at height 30, feet at 0 and a cutHeight of 2.2, the near plane goes to 27.8.
    // The maximum keeps it from dropping under the camera's own value.
    cam->nearClip = inside_ ? std::max(ownNearClip_, cut) : ownNearClip_;
    cam->orthographicSize = inside_ ? insideSize : ownSize_;
    placeIcons(inside_);
}

void MiniMapCutaway::placeIcons(bool show) {
    const auto* cam = object().component<Camera>();
    const SceneObject* picture = map.get();
    const auto* rect = picture ? picture->component<UiRect>() : nullptr;
    // Loot and icons pair up by index; entries past the shorter list are left untouched.
    const std::size_t n = std::min(loot.size(), icons.size());
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject* icon = icons[i].get();
        if (!icon) continue;
        const SceneObject* item = loot[i].get();
        const bool shown = show && cam && rect && item && item->activeInScene();
        if (icon->activeSelf() != shown) icon->setActive(shown);
        if (!shown) continue;
        // Metres on the ground to map pixels, the camera's own right and up as the map's.
        const float radius = 0.5f * std::min(rect->sizeDelta.x, rect->sizeDelta.y);
        // The orthographic size is half the view's height in metres. A radius of 100 at size 12
        // gives 8.33 a metre, so an item 6 m to the right lands at 50.
        const float perMetre = radius / cam->orthographicSize;
        const glm::vec3 d = item->transform.position() - transform().position();
        glm::vec2 at(glm::dot(d, transform().right()), glm::dot(d, transform().up()));
        at *= perMetre;
        // Items too far out are pinned to a ring at 90% of the radius, keeping their direction.
        if (glm::length(at) > radius * kIconInset) at = glm::normalize(at) * radius * kIconInset;
        if (auto* r = icon->component<UiRect>()) r->anchoredPosition = {at.x, at.y, 0.0f};
    }
}

}  // namespace hb
