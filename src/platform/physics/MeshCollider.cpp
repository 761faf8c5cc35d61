#include "platform/physics/MeshCollider.h"

#include <algorithm>
#include <cctype>

namespace hb {

HB_REGISTER(MeshCollider);

namespace {
// Flat meshes get a thin slab below their face so rays and feet meet the face itself.
constexpr float kSlab = 0.01f;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    describeCollider(t);
    t.field("mesh", &MeshCollider::mesh);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    const std::string name = lower(mesh);
    if (name == "cube" || name == "box") {
        s.kind = ColliderShape::Kind::Box;
        s.halfExtents = glm::vec3(0.5f);
    } else if (name == "plane") {
        s.kind = ColliderShape::Kind::Box;
        s.center = {0.0f, -kSlab, 0.0f};
        s.halfExtents = {5.0f, kSlab, 5.0f};
    } else if (name == "quad") {
        s.kind = ColliderShape::Kind::Box;
        s.center = {0.0f, 0.0f, kSlab};
        s.halfExtents = {0.5f, 0.5f, kSlab};
    } else if (name == "cylinder") {
        s.kind = ColliderShape::Kind::Cylinder;
        s.halfExtents = {0.5f, 1.0f, 0.5f};
    }
    return s;
}

}  // namespace hb
