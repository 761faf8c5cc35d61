// The script's commands for the police man: standing the player where a detection ray looks.
#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

// The police man turns as he walks, so a fixed world offset would miss his line of sight.
HB_SCENARIO_COMMAND("place-ahead", "\"OBJECT\" \"OTHER\" DIST", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    const auto dist = parseNumber(a[2]);
    if (!dist) return c.failUsage();
    SceneObject* o = c.object(a[0]);
    SceneObject* other = o ? c.object(a[1]) : nullptr;
    if (!other) return;
    glm::vec3 ahead = other->transform.forward();
    ahead.y = 0.0f;
    if (glm::dot(ahead, ahead) < 1e-8f) return c.fail("'" + a[1] + "' looks straight up or down: no level ahead");
    glm::vec3 at = other->transform.position() + glm::normalize(ahead) * static_cast<float>(*dist);
    at.y = o->transform.position().y;
    o->transform.setPosition(at);
});

}  // namespace
}  // namespace hb::scenario
