#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// The car left standing where it was parked: once `original` has gone inactive (the walk has begun), `model`, a
/// still and solid look-alike, appears at the original's last pose, its wheels as the original's last stood.
/// Hidden again should the original come back. Never tagged, so nothing takes it for the player.
class ParkedStandIn : public Behaviour {
    HB_COMPONENT(ParkedStandIn)
public:
    ObjectRef original;
    ObjectRef model;

    static void describe(TypeBuilder<ParkedStandIn>& t);
    void onLateFrame() override;

private:
    void copyPose(SceneObject& from, SceneObject& to) const;
};

}  // namespace hb
