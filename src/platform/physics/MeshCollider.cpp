#include "platform/physics/MeshCollider.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace hb {

HB_REGISTER(MeshCollider);

namespace {
// Flat meshes get a thin slab below their face so rays and feet meet the face itself.
constexpr float kSlab = 0.01f;

// Compared in place rather than through a lower-case copy.
bool named(std::string_view mesh, std::string_view lowerName) {
    return std::equal(mesh.begin(), mesh.end(), lowerName.begin(), lowerName.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}
}  // namespace

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    describeCollider(t);
    t.property<std::string>(
        "mesh", [](const MeshCollider& c) { return c.mesh(); }, [](MeshCollider& c, const std::string& m) { c.setMesh(m); });
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    if (named(mesh_, "cube") || named(mesh_, "box")) {
        s.kind = ColliderShape::Kind::Box;
        s.halfExtents = glm::vec3(0.5f);
    } else if (named(mesh_, "plane")) {
        s.kind = ColliderShape::Kind::Box;
        s.center = {0.0f, -kSlab, 0.0f};
        s.halfExtents = {5.0f, kSlab, 5.0f};
    } else if (named(mesh_, "quad")) {
        s.kind = ColliderShape::Kind::Box;
        s.center = {0.0f, 0.0f, kSlab};
        s.halfExtents = {0.5f, 0.5f, kSlab};
    } else if (named(mesh_, "cylinder")) {
        s.kind = ColliderShape::Kind::Cylinder;
        s.halfExtents = {0.5f, 1.0f, 0.5f};
    }
    return s;
}

}  // namespace hb
