#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "approach/pathFollower.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

class Collider;
class Scene;

/// One of the police man's detection rays: looks along its object's forward axis every frame and alerts its police
/// man when the first thing it meets is the player (tag "Player"). A wall in between blocks it. Game thread.
class RaycastGroup : public Behaviour {
    HB_COMPONENT(RaycastGroup)
public:
    int distance = 0;           // the ray's length, whole metres
    Ref<pathFollower> mpth;     // the police man this ray alerts

    static void describe(TypeBuilder<RaycastGroup>& t);

    /// Logs "Name : " and the ray's object name.
    void onStart() override;
    /// Casts the ray; on the player sets `mpth`'s detection flag and logs the ray's name, the hit distance and
    /// "Player Detected". Never clears the flag.
    void onFrame() override;

private:
    /// Whether any collider of a "Player"-tagged object comes within the ray's reach: only then can the ray meet
    /// the player first, so a ray with no player near it is not cast. The tagged objects are looked up again
    /// whenever objects or components come or go.
    bool playerWithin(const glm::vec3& origin, const glm::vec3& direction, float length);

    std::vector<const Collider*> playerColliders_;
    const Scene* playersScene_ = nullptr;
    std::uint64_t playersSeen_ = 0;
};

}  // namespace hb
