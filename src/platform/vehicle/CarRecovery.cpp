#include "platform/vehicle/CarRecovery.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"

namespace hb {

HB_REGISTER(CarRecovery);

namespace {

constexpr float kUpright = 0.5f;      // the car's up axis against the world's: below this it is on its side
constexpr float kStuckSpeed = 0.5f;   // m/s with the throttle held
constexpr float kRestSpeed = 1.0f;    // m/s: come to rest off the road
constexpr float kHeldThrottle = 0.3f;
constexpr float kAboveRoad = 0.05f;   // m the car's origin stands above the road's surface, as the levels place it

/// A road strip's frame: its middle on the surface, unit axes along and across, half length and width.
struct Strip {
    glm::vec3 middle;
    glm::vec3 along, across;
    float halfLength, halfWidth;
};

/// The road's strip; nothing for a road scaled down to no area seen from above, which has no way along it.
std::optional<Strip> stripOf(const SceneObject& road) {
    const glm::mat4 m = road.transform.worldMatrix();
    const glm::vec3 x(m[0]), y(m[1]), z(m[2]);
    const glm::vec3 top = glm::vec3(m[3]) + 0.5f * y;
    const float lx = glm::length(glm::vec2(x.x, x.z)), lz = glm::length(glm::vec2(z.x, z.z));
    if (!(std::min(lx, lz) > 1e-4f) || !std::isfinite(lx + lz)) return std::nullopt;
    const auto flat = [](glm::vec3 v) { return glm::normalize(glm::vec3(v.x, 0.0f, v.z)); };
    if (lx >= lz) return Strip{top, flat(x), flat(z), 0.5f * lx, 0.5f * lz};
    return Strip{top, flat(z), flat(x), 0.5f * lz, 0.5f * lx};
}

/// The point of the strip nearest to `p` seen from above, kept `lane` in from its sides and `end` in from its ends.
glm::vec3 nearestOn(const Strip& s, const glm::vec3& p, float lane, float end) {
    const glm::vec3 d = p - s.middle;
    const float a = glm::clamp(glm::dot(d, s.along), -std::max(0.0f, s.halfLength - end), std::max(0.0f, s.halfLength - end));
    const float c = glm::clamp(glm::dot(d, s.across), -std::max(0.0f, s.halfWidth - lane), std::max(0.0f, s.halfWidth - lane));
    return s.middle + s.along * a + s.across * c;
}

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void CarRecovery::describe(TypeBuilder<CarRecovery>& t) {
    t.field("roads", &CarRecovery::roads)
        .field("fade", &CarRecovery::fade)
        .field("tippedSeconds", &CarRecovery::tippedSeconds)
        .field("stuckSeconds", &CarRecovery::stuckSeconds)
        .field("offRoadSeconds", &CarRecovery::offRoadSeconds)
        .field("offRoadDistance", &CarRecovery::offRoadDistance)
        .field("fallenBelow", &CarRecovery::fallenBelow)
        .field("fadeSeconds", &CarRecovery::fadeSeconds)
        .field("laneMargin", &CarRecovery::laneMargin)
        .field("endMargin", &CarRecovery::endMargin)
        .handler("Reset", &CarRecovery::Reset);
}

void CarRecovery::Reset() {
    if (phase_ != Phase::None) return;
    phase_ = Phase::Out;
    fadeTime_ = 0.0f;
}

float CarRecovery::distanceFromRoad() const {
    const glm::vec3 p = transform().position();
    float best = std::numeric_limits<float>::max();
    for (const ObjectRef& r : roads)
        if (const SceneObject* road = r.get())
            if (const auto s = stripOf(*road)) best = std::min(best, flatDistance(p, nearestOn(*s, p, 0.0f, 0.0f)));
    return best;
}

bool CarRecovery::placeOnRoad(glm::vec3& position, glm::vec3& heading) const {
    const glm::vec3 p = transform().position();
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const ObjectRef& r : roads) {
        const SceneObject* road = r.get();
        if (!road) continue;
        const auto strip = stripOf(*road);
        if (!strip) continue;
        const Strip& s = *strip;
        const glm::vec3 q = nearestOn(s, p, laneMargin, endMargin);
        const float d = flatDistance(p, q);
        if (d >= best) continue;
        best = d;
        found = true;
        position = q + glm::vec3(0.0f, kAboveRoad, 0.0f);
        // Along the road the way the car was heading; a car on its roof still points somewhere.
        glm::vec3 f = transform().forward();
        heading = glm::dot(f, s.along) >= 0.0f ? s.along : -s.along;
    }
    return found;
}

bool CarRecovery::needsHelp(float dt) {
    const auto* car = object().component<CarController>();
    if (!car || !car->enabled) {
        tipped_ = stuck_ = offRoad_ = 0.0f;
        return false;
    }
    const glm::vec3 p = transform().position();
    if (p.y < fallenBelow) return true;
    const float speed = std::abs(car->forwardSpeed());
    const auto count = [dt](float& timer, bool now) { timer = now ? timer + dt : 0.0f; };
    count(tipped_, transform().up().y < kUpright);
    count(stuck_, std::abs(Intents::drive().throttle) > kHeldThrottle && speed < kStuckSpeed);
    count(offRoad_, speed < kRestSpeed && distanceFromRoad() > offRoadDistance);
    return tipped_ > tippedSeconds || stuck_ > stuckSeconds || offRoad_ > offRoadSeconds;
}

void CarRecovery::onFrame() {
    const float dt = Time::frameTime;
    if (dt <= 0.0f) return;
    if (phase_ == Phase::None) {
        if (needsHelp(dt)) Reset();
        else return;
    }
    fadeTime_ += dt;
    const float t = fadeSeconds > 0.0f ? glm::clamp(fadeTime_ / fadeSeconds, 0.0f, 1.0f) : 1.0f;
    if (phase_ == Phase::Out) {
        showFade(t);
        if (t < 1.0f) return;
        putBack();
        phase_ = Phase::In;
        fadeTime_ = 0.0f;
        return;
    }
    showFade(1.0f - t);
    if (t >= 1.0f) phase_ = Phase::None;
}

void CarRecovery::putBack() {
    tipped_ = stuck_ = offRoad_ = 0.0f;
    glm::vec3 position, heading;
    if (!placeOnRoad(position, heading)) return;
    transform().setPosition(position);
    transform().setRotation(glm::quatLookAtLH(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
    Log::debug(object().name() + " put back on the road");
}

void CarRecovery::showFade(float alpha) {
    if (SceneObject* o = fade.get())
        if (auto* image = o->component<Image>()) {
            image->alpha = alpha;
            image->enabled = alpha > 0.0f;
        }
}

}  // namespace hb
