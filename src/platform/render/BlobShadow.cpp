#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb {
namespace {
// The ray starts this far above the origin, so ground the object stands a little into (a wheel pressed into the
// road) is still found.
constexpr float kRayLift = 0.5f;
// Off the ground, clear of its depth, and under the patch's own spread.
constexpr float kHover = 0.02f;
constexpr float kSpreadAtFade = 0.6f;
constexpr float kSteepest = 0.5f;  // the least upward normal a patch lies on: none on walls
}  // namespace

HB_REGISTER(BlobShadow);

void BlobShadow::describe(TypeBuilder<BlobShadow>& t) {
    t.field("width", &BlobShadow::width)
        .field("length", &BlobShadow::length)
        .field("darkness", &BlobShadow::darkness)
        .field("fadeHeight", &BlobShadow::fadeHeight)
        .field("squareness", &BlobShadow::squareness);
}

std::optional<BlobShadow::Patch> BlobShadow::patch() const {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world || fadeHeight <= 0.0f) return std::nullopt;
    const glm::vec3 origin = transform().position();
    const Ray ray{origin + glm::vec3(0, kRayLift, 0), glm::vec3(0, -1, 0)};
    const RaycastHit hit = world->raycast(ray, kRayLift + fadeHeight, false, object().component<Collider>());
    if (!hit || hit.normal.y < kSteepest) return std::nullopt;
    const float height = std::max(0.0f, hit.distance - kRayLift);
    const float fade = std::clamp(height / fadeHeight, 0.0f, 1.0f);
    const float spread = 1.0f + kSpreadAtFade * fade;

    const glm::vec3 up = glm::normalize(hit.normal);
    glm::vec3 forward = transform().forward();
    forward -= up * glm::dot(forward, up);
    forward = glm::dot(forward, forward) > 1e-6f ? glm::normalize(forward) : glm::normalize(glm::cross(glm::vec3(1, 0, 0), up));
    const glm::vec3 right = glm::cross(up, forward);
    Patch p;
    p.model[0] = glm::vec4(right * width * spread, 0.0f);
    p.model[1] = glm::vec4(up, 0.0f);
    p.model[2] = glm::vec4(forward * length * spread, 0.0f);
    p.model[3] = glm::vec4(hit.point + up * kHover, 1.0f);
    p.darkness = std::clamp(darkness, 0.0f, 1.0f) * (1.0f - fade) * (1.0f - fade);
    return p;
}

}  // namespace hb
