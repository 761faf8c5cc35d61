#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Turns its object, about the vertical alone, to the level heading `view` looks along, keeping its place: a point on
/// the car that faces where the chase camera looks, so what is ahead of it is what the player sees ahead, also while
/// the camera looks back. Unchanged while `view` is gone or looks straight up or down.
class ViewHeading : public Behaviour {
    HB_COMPONENT(ViewHeading)
public:
    ObjectRef view;

    static void describe(TypeBuilder<ViewHeading>& t);
    void onLateFrame() override;
};

}  // namespace hb
