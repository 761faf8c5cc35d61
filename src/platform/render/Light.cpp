/*
 * Registers the Light component and binds a text name to each of its five public data members.
 */
#include "platform/render/Light.h"

namespace hb {

HB_REGISTER(Light);

void Light::describe(TypeBuilder<Light>& t) {
    t.field("kind", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows);
}

}  // namespace hb
