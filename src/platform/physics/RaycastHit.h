#pragma once
#include <string>

#include <glm/vec3.hpp>

namespace hb {

class Collider;
class SceneObject;

/// What a ray met first. A miss is the empty record: no collider, distance 0, point and normal (0,0,0).
struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    std::string tag;
    std::string name;
    /// Metres from the ray's origin to the hit point.
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    /// The surface normal at the hit point, facing the ray.
    glm::vec3 normal{0.0f};

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace hb
