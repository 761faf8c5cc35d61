#pragma once
#include "platform/lightbake/BakeScene.h"

namespace hb {

/// Bakes a level's light with a ray tracer (Embree): per texel of every box face, the sun over its disc and the
/// lamps over their bulbs with soft shadows, then what the sky and one bounce of that light off the level bring
/// (which also darkens corners and the undersides of things); and a grid of probes of the same light for what
/// moves. Runs on `settings.threads` threads of its own; deterministic for the same input.
BakedLight bakeLight(const BakeScene& scene, const BakeSettings& settings);

}  // namespace hb
