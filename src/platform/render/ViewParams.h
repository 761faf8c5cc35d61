#pragma once
#include <glm/glm.hpp>

namespace hb {

/// How one camera sees the world this frame.
struct ViewParams {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    bool orthographic = false;
    glm::vec3 clearColor{0.55f, 0.72f, 0.92f};
    float time = 0.0f;  // seconds, drifts the clouds
};

}  // namespace hb
