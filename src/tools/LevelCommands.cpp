// The script's commands for the heist level: setting the reach against what the look-at ray meets, and freezing time.
#include <string>
#include <vector>

#include "level/LevelManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

// Sets the reach from the very ray the level manager casts, so "exactly at reach" is exact to the last bit.
HB_SCENARIO_COMMAND("reach-at-aim", "\"OBJECT\" [DELTA]", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 2)) return;
    const auto delta = a.size() == 2 ? parseNumber(a[1]) : std::optional<double>(0.0);
    if (!delta) return c.failUsage();
    SceneObject* o = c.object(a[0]);
    if (!o) return;
    auto* manager = o->component<LevelManager>();
    if (!manager) return c.fail("'" + a[0] + "' has no level manager");
    if (!manager->MainCamera.component()) return c.fail("the level manager of '" + a[0] + "' has no MainCamera");
    RaycastHit hit;
    if (!Physics::raycast(manager->MainCamera->rayThroughViewport({0.5f, 0.5f}), hit))
        return c.fail("the look-at ray of '" + a[0] + "' hits nothing");
    manager->ObjectDetectionDistance = hit.distance + static_cast<float>(*delta);
});

HB_SCENARIO_COMMAND("time-scale", "FLOAT", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    const auto scale = parseNumber(a[0]);
    if (!scale || *scale < 0.0) return c.failUsage();
    Time::scale = static_cast<float>(*scale);
});

}  // namespace
}  // namespace hb::scenario
