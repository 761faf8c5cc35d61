#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// A ray in world space; direction is unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

/// A perspective (or orthographic, for the minimap) camera looking along its object's forward axis (+Z).
class Camera final : public Component {
    HB_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 20.0f;  // half height in metres
    /// Higher depth draws later (on top); the highest active main camera fills the screen.
    int depth = 0;
    /// When set, the camera draws into this named texture (shown by a UI image) instead of the screen.
    std::string targetTexture;
    glm::vec3 clearColor{0.55f, 0.72f, 0.92f};

    static void describe(TypeBuilder<Camera>& t);
    void onAttach() override;
    void onDetach() override;

    /// The camera the player sees through: the first active, enabled camera tagged "MainCamera" drawing to the screen;
    /// else the active screen camera of highest depth; nullptr if none.
    static Camera* main();

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    /// Ray from the camera through a viewport point ((0,0) bottom left, (1,1) top right) on the current screen.
    Ray rayThroughViewport(const glm::vec2& viewport) const;
    /// Screen pixels ((0,0) bottom left) and, in z, the distance in front of the camera (negative: behind).
    glm::vec3 worldToScreen(const glm::vec3& world) const;
    /// Whether a world point is in front of the camera and inside the screen (walls are not asked).
    bool sees(const glm::vec3& world) const;
};

}  // namespace hb
