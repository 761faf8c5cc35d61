// The script's expectations on the minimap: where its camera hovers and which way its arrow points.
#include <glm/geometric.hpp>

#include "platform/core/Format.h"
#include "platform/core/SceneObject.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

HB_SCENARIO_COMMAND("expect over", "\"OBJECT\" \"OTHER\" DIST", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto dist = parseNumber(a[2]);
    if (!dist) return c.failUsage();
    SceneObject* o = c.object(a[0]);
    SceneObject* other = o ? c.object(a[1]) : nullptr;
    if (!other) return;
    const glm::vec3 d = o->transform.position() - other->transform.position();
    expectNumber(c, "the level distance from " + singleQuoted(a[0]) + " to " + singleQuoted(a[1]), glm::length(glm::vec2(d.x, d.z)),
                 "<=", *dist);
});

HB_SCENARIO_COMMAND("expect ui-turn", "\"OBJECT\" == DEGREES", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto want = parseNumber(a[2]);
    if (!want) return c.failUsage();
    SceneObject* o = c.object(a[0]);
    if (!o) return;
    // As the UI draws it: clockwise on screen, in (-180, 180].
    float clockwise = -o->transform.localEulerDegrees().z;
    if (clockwise <= -180.0f) clockwise += 360.0f;
    if (clockwise > 180.0f) clockwise -= 360.0f;
    expectNumber(c, "the on-screen turn of " + singleQuoted(a[0]), clockwise, a[1], *want);
});

}  // namespace
}  // namespace hb::scenario
