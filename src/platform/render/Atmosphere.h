#pragma once
#include <glm/glm.hpp>

#include "platform/core/TypeBuilder.h"
#include "platform/render/FrameScene.h"

namespace hb {

/// The sky, fog and ambient light of a scene: a clear day unless a scene says otherwise (dusk, a foggy morning).
/// Colours are 0..1 as seen on screen; the last active one in the scene wins.
class Atmosphere : public Component {
    HB_COMPONENT(Atmosphere)
public:
    glm::vec3 zenith = AtmosphereData{}.zenith;
    glm::vec3 horizon = AtmosphereData{}.horizon;
    glm::vec3 belowHorizon = AtmosphereData{}.belowHorizon;
    glm::vec3 clouds = AtmosphereData{}.clouds;
    glm::vec3 skyAmbient = AtmosphereData{}.skyAmbient;
    glm::vec3 groundAmbient = AtmosphereData{}.groundAmbient;
    glm::vec3 fogColor = AtmosphereData{}.fogColor;
    float fogDensity = AtmosphereData{}.fogDensity;  // per metre
    float sunDisc = AtmosphereData{}.sunDisc;

    static void describe(TypeBuilder<Atmosphere>& t);
    AtmosphereData data() const;
};

}  // namespace hb
