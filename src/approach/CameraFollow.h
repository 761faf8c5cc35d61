#pragma once
#include <glm/glm.hpp>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Keeps its object at a fixed world offset from `player`, measured once before the first frame. It never turns, so
/// a minimap camera above the player stays north-up.
class CameraFollow : public Behaviour {
    HB_COMPONENT(CameraFollow)
public:
    ObjectRef player;
    /// World metres from `player` to this object; whatever the scene writes is replaced in onStart.
    glm::vec3 offset{0.0f};

    static void describe(TypeBuilder<CameraFollow>& t);
    /// Measures `offset` from where both stand now.
    void onStart() override;
    /// Moves to `player` plus `offset`, after every onFrame has moved the player.
    void onLateFrame() override;
};

}  // namespace hb
