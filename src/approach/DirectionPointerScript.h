#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Turns its object every frame so that its forward axis points at `target`, rolled so that its up axis leans to
/// world left: an arrow model lying on its side reads right from above.
class DirectionPointerScript : public Behaviour {
    HB_COMPONENT(DirectionPointerScript)
public:
    ObjectRef target;

    static void describe(TypeBuilder<DirectionPointerScript>& t);
    /// Points at `target`; with none (never set, or gone) the last orientation stays.
    void Update() override;
};

}  // namespace hb
