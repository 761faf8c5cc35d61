#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Turns its object every frame so that its forward axis points at `target`, rolled so that its up axis comes as
/// near world left (-x) as it can: the arrow over the car keeps one face to the side whatever the car does.
class DirectionPointerScript : public Behaviour {
    HB_COMPONENT(DirectionPointerScript)
public:
    ObjectRef target;

    static void describe(TypeBuilder<DirectionPointerScript>& t);
    /// Points at `target`; with none (never set, or gone) the last orientation stays.
    void onFrame() override;
};

}  // namespace hb
