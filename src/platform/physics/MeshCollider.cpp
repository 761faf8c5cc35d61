#include "platform/physics/MeshCollider.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace hb {

HB_REGISTER(MeshCollider);

namespace {
// Flat meshes get a thin slab below their face so rays and feet meet the face itself.
constexpr float kSlab = 0.01f;

// The world asks for the shape every step: compare in place rather than make a lower-case copy.
bool named(std::string_view mesh, std::string_view lowerName) {
    return std::equal(mesh.begin(), mesh.end(), lowerName.begin(), lowerName.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}
}  // namespace

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    describeCollider(t);
    t.field("mesh", &MeshCollider::mesh);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    if (named(mesh, "cube") || named(mesh, "box")) {
        s.kind = ColliderShape::Kind::Box;
        s.halfExtents = glm::vec3(0.5f);
    } else if (named(mesh, "plane")) {
        s.kind = ColliderShape::Kind::Box;
        s.center = {0.0f, -kSlab, 0.0f};
        s.halfExtents = {5.0f, kSlab, 5.0f};
    } else if (named(mesh, "quad")) {
        s.kind = ColliderShape::Kind::Box;
        s.center = {0.0f, 0.0f, kSlab};
        s.halfExtents = {0.5f, 0.5f, kSlab};
    } else if (named(mesh, "cylinder")) {
        s.kind = ColliderShape::Kind::Cylinder;
        s.halfExtents = {0.5f, 1.0f, 0.5f};
    }
    return s;
}

}  // namespace hb
