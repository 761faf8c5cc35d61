#pragma once
#include <vector>

#include <glm/vec3.hpp>

namespace hb {

class Collider;

/// The autopilot's eye on the police man: where his patrol takes him over the next seconds, and whether one of his
/// detection rays would meet a walker standing at a point then. Taken from the scene's "PoliceMan" as he stands (his
/// path, the point he walks to, his speed, his rays); the patrol is followed as straight lines between its points.
/// Without a police man nothing is ever seen. Game thread.
class PoliceWatch {
public:
    /// The police man of the current scene, now.
    static PoliceWatch now();

    bool present() const { return present_; }
    /// Running after the player.
    bool chasing() const { return chasing_; }
    glm::vec3 position() const { return position_; }

    /// Whether, `seconds` from now, a ray of his would pass within `margin` metres of the body of a walker with his
    /// feet at `feet`, with nothing solid between. `ignore` (the walker's own capsule, wherever it is now) blocks nothing.
    bool couldSee(const glm::vec3& feet, float seconds, float margin, const Collider* ignore) const;

private:
    struct Sight {
        glm::vec3 offset{0.0f};  // from his feet, in his own frame
        float yaw = 0.0f;        // radians off his heading
        float length = 0.0f;     // m
    };
    /// Where he stands and which way he heads (radians, 0 along +z) after `seconds` more of his walk.
    void pose(float seconds, glm::vec3& at, float& heading) const;

    bool present_ = false;
    bool chasing_ = false;
    glm::vec3 position_{0.0f};
    float heading_ = 0.0f;
    float speed_ = 0.0f;
    std::vector<glm::vec3> loop_;
    std::size_t next_ = 0;
    std::vector<Sight> sights_;
};

}  // namespace hb
