/*
 * Exposes the sky settings as named fields and packs them into one AtmosphereData, limiting two
 * values only in that copy.
 */
#include "platform/render/Atmosphere.h"

#include <algorithm>

namespace hb {

HB_REGISTER(Atmosphere);

void Atmosphere::describe(TypeBuilder<Atmosphere>& t) {
    t.field("zenith", &Atmosphere::zenith)
        .field("horizon", &Atmosphere::horizon)
        .field("belowHorizon", &Atmosphere::belowHorizon)
        .field("clouds", &Atmosphere::clouds)
        .field("skyAmbient", &Atmosphere::skyAmbient)
        .field("groundAmbient", &Atmosphere::groundAmbient)
        .field("fogColor", &Atmosphere::fogColor)
        .field("fogDensity", &Atmosphere::fogDensity)
        .field("sunDisc", &Atmosphere::sunDisc);
}

// Values are positional, so their order must match AtmosphereData. A fog density of -0.1 becomes
// 0, a sun disc of 1.5 becomes 1.
AtmosphereData Atmosphere::data() const {
    return {true, zenith, horizon, belowHorizon, clouds, skyAmbient, groundAmbient, fogColor, std::max(0.0f, fogDensity),
            std::clamp(sunDisc, 0.0f, 1.0f)};
}

}  // namespace hb
