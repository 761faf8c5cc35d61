#pragma once
#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// The minimap's camera: hovers over whoever the player is at the moment, the first active object of `players` (the
/// car, then the walker once the car is gone), at its own height and without turning, so the map stays north-up.
/// `arrow`, the marker in the map's middle, turns on screen to the heading of the one followed. Game thread.
class MiniMapFollow final : public Behaviour {
    HB_COMPONENT(MiniMapFollow)
public:
    std::vector<ObjectRef> players;
    /// A UI object turned about its centre.
    ObjectRef arrow;

    static void describe(TypeBuilder<MiniMapFollow>& t);
    /// After every onFrame has moved the player.
    void onLateFrame() override;
    /// The object followed now, or nullptr when none of `players` is active.
    SceneObject* followed() const;
};

}  // namespace hb
