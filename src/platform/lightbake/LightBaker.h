#pragma once
#include <atomic>
#include <optional>

#include "platform/lightbake/BakeScene.h"

namespace hb {

/// Bakes a level's light with a ray tracer (Embree): per texel of every box face, the sun over its disc and the
/// lamps over their bulbs with soft shadows, then what the sky and one bounce of that light off the level bring
/// (which also darkens corners and the undersides of things); and a grid of probes of the same light for what
/// moves. Runs on `settings.threads` threads of its own; deterministic for the same input.
BakedLight bakeLight(const BakeScene& scene, const BakeSettings& settings);

/// The same, given up once `stop` is set: the bake looks at it between rows of texels and between probes (and while
/// its tree is built), so it returns nothing within a few milliseconds of the stop.
std::optional<BakedLight> bakeLight(const BakeScene& scene, const BakeSettings& settings, const std::atomic<bool>& stop);

}  // namespace hb
