#pragma once
#include <glm/vec3.hpp>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

class CarController;

/// Makes a parking zone's painted mark read how close the `car` is to parking in the `zone` (its collider): red and
/// faint far off, turning amber and fuller as the car comes near, amber while it overlaps but still rolls, green once
/// it stands in it. Tints the SpriteRenderer on its own object; gone with the zone, it keeps the last look.
class ZoneTint : public Behaviour {
    HB_COMPONENT(ZoneTint)
public:
    Ref<CarController> car;
    ObjectRef zone;
    glm::vec3 farColor{0.95f, 0.15f, 0.1f};
    glm::vec3 nearColor{1.0f, 0.7f, 0.1f};
    glm::vec3 parkedColor{0.2f, 0.85f, 0.3f};
    float nearDistance = 15.0f;  // m from the zone's edge where the tint starts to turn

    static void describe(TypeBuilder<ZoneTint>& t);
    void onLateFrame() override;
};

}  // namespace hb
