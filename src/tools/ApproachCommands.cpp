// The script commands of the drive and the walk: the player's intents held for a while, a simple driver that takes
// the car to an object, and the car's speed.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/core/SceneObject.h"
#include "platform/input/Intents.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarRecovery.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

/// Writes one intent for a frame of `frame` seconds; rates (turn, pitch) are degrees per second.
using Setter = std::function<void(float amount, float frame)>;

const std::map<std::string, Setter, std::less<>>& intents() {
    static const std::map<std::string, Setter, std::less<>> table{
        {"throttle", [](float v, float) { Intents::drive().throttle = v; }},
        {"brake", [](float v, float) { Intents::drive().brake = v; }},
        {"steer", [](float v, float) { Intents::drive().steer = v; }},
        {"handbrake", [](float v, float) { Intents::drive().handbrake = v; }},
        {"walk", [](float v, float) { Intents::walk().move.y = v; }},
        {"strafe", [](float v, float) { Intents::walk().move.x = v; }},
        {"run", [](float v, float) { Intents::walk().run = v != 0.0f; }},
        {"turn", [](float v, float dt) { Intents::walk().look.x = v * dt; }},
        {"pitch", [](float v, float dt) { Intents::walk().look.y = v * dt; }},
    };
    return table;
}

/// Turn and pitch are per frame: holding them once and letting frames run would turn at the wrong rate.
bool isRate(std::string_view action) { return action == "turn" || action == "pitch"; }

const Setter* setterFor(Context& c, const std::string& action) {
    auto it = intents().find(action);
    if (it != intents().end()) return &it->second;
    std::string known;
    for (const auto& [name, _] : intents()) known += (known.empty() ? "" : ", ") + name;
    c.fail("unknown action '" + action + "' (known: " + known + ")");
    return nullptr;
}

HB_SCENARIO_COMMAND("hold", "ACTION SECONDS [AMOUNT]", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 3)) return;
    const Setter* set = setterFor(c, a[0]);
    if (!set) return;
    auto seconds = parseNumber(a[1]);
    auto amount = a.size() == 3 ? parseNumber(a[2]) : std::optional<double>(1.0);
    if (!seconds || *seconds < 0 || !amount) return c.failUsage();
    const double dt = c.frameLength();
    for (double elapsed = 0.0; elapsed + dt * 1e-3 < *seconds; elapsed += dt) {
        (*set)(static_cast<float>(*amount), static_cast<float>(dt));
        c.runFrame();
    }
    (*set)(0.0f, static_cast<float>(dt));
});

HB_SCENARIO_COMMAND("intent", "ACTION AMOUNT", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    if (isRate(a[0])) return c.fail("'" + a[0] + "' is a turn rate: use hold " + a[0] + " SECONDS DEGREES_PER_S");
    const Setter* set = setterFor(c, a[0]);
    auto amount = parseNumber(a[1]);
    if (!set) return;
    if (!amount) return c.failUsage();
    (*set)(static_cast<float>(*amount), c.frameLength());
});

CarController* carOf(Context& c, const std::string& name) {
    SceneObject* o = c.object(name);
    if (!o) return nullptr;
    if (auto* car = o->component<CarController>()) return car;
    c.fail("'" + name + "' has no CarController");
    return nullptr;
}

/// Steers at the goal, eases off near it and brakes to a stop inside its collider.
struct Chauffeur {
    static constexpr float cruise = 9.0f;     // m/s
    static constexpr float approach = 4.0f;   // m/s over the last stretch
    static constexpr float stretch = 15.0f;   // m
    static constexpr float fullLock = 0.6f;   // rad off the nose for full steer

    /// Writes this frame's drive intent; true once the car stands still with its origin inside `goal`.
    static bool steer(const CarController& car, const Collider& goal) {
        const Transform& t = car.transform();
        const glm::vec3 to = goal.worldCenter() - t.position();
        // Steering right turns toward the right of the driver's view, forward x up (the world is drawn right-handed).
        const glm::vec3 viewRight = glm::cross(t.forward(), glm::vec3(0.0f, 1.0f, 0.0f));
        const float off = std::atan2(glm::dot(to, viewRight), glm::dot(to, t.forward()));
        const float distance = glm::length(glm::vec2(to.x, to.z));
        const float speed = car.forwardSpeed();
        const bool inside = goal.contains(glm::vec3(t.position().x, goal.worldCenter().y, t.position().z));
        const float wanted = inside ? 0.0f : distance < stretch ? approach : cruise;
        Intents::drive().steer = std::clamp(off / fullLock, -1.0f, 1.0f);
        Intents::drive().throttle = speed < wanted ? 1.0f : 0.0f;
        Intents::drive().brake = speed > wanted + 1.0f || inside ? 1.0f : 0.0f;
        return inside && std::abs(speed) < 0.3f;
    }
};

HB_SCENARIO_COMMAND("drive-to", "\"CAR\" \"OBJECT\" SECONDS", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    CarController* car = carOf(c, a[0]);
    SceneObject* goal = car ? c.object(a[1]) : nullptr;
    auto seconds = parseNumber(a[2]);
    if (!goal) return;
    if (!seconds || *seconds < 0) return c.failUsage();
    const Collider* box = goal->componentInChildren<Collider>(true);
    if (!box) return c.fail("'" + a[1] + "' has no collider to drive into");
    const ObjectRef carObject = &car->object();
    const double dt = c.frameLength();
    bool arrived = false;
    for (double elapsed = 0.0; !arrived && elapsed + dt * 1e-3 < *seconds; elapsed += dt) {
        // The drive may end the car's part (parking): stop driving then.
        if (!carObject || !car->isActiveAndEnabled()) break;
        arrived = Chauffeur::steer(*car, *box);
        c.runFrame();
    }
    Intents::drive() = {};
    if (arrived) return c.pass();
    if (!carObject) return c.fail("'" + a[0] + "' was destroyed on the way");
    c.fail("expected '" + a[0] + "' to stand inside '" + a[1] + "' within " + numberText(*seconds) + " s, it is " +
           numberText(glm::distance(car->transform().position(), box->worldCenter())) + " m from its centre");
});

HB_SCENARIO_COMMAND("expect speed", "\"CAR\" OP M/S", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto expected = parseNumber(a[2]);
    if (!expected) return c.failUsage();
    if (CarController* car = carOf(c, a[0])) expectNumber(c, "speed '" + a[0] + "'", car->forwardSpeed(), a[1], *expected);
});

HB_SCENARIO_COMMAND("expect upright", "\"CAR\" true|false", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    CarController* car = carOf(c, a[0]);
    if (!car) return;
    // On its four wheels and level enough to drive off.
    const bool upright = car->transform().up().y > 0.9f && car->wheelsOnGround() == car->wheelCount() &&
                         car->wheelCount() > 0;
    expectFlag(c, "'" + a[0] + "' upright on its wheels (up " + numberText(car->transform().up().y) + ", " +
                      std::to_string(car->wheelsOnGround()) + " wheels down)",
               upright, a[1]);
});

HB_SCENARIO_COMMAND("expect road-distance", "\"CAR\" OP METRES", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto expected = parseNumber(a[2]);
    if (!expected) return c.failUsage();
    SceneObject* o = c.object(a[0]);
    if (!o) return;
    auto* recovery = o->component<CarRecovery>();
    if (!recovery) return c.fail("'" + a[0] + "' has no CarRecovery");
    expectNumber(c, "road distance of '" + a[0] + "'", recovery->distanceFromRoad(), a[1], *expected);
});

HB_SCENARIO_COMMAND("expect within", "\"OBJECT\" XMIN ZMIN XMAX ZMAX", [](Context& c, const Args& a) {
    if (!argCount(c, a, 5, 5)) return;
    double box[4];
    for (int i = 0; i < 4; ++i) {
        auto v = parseNumber(a[static_cast<std::size_t>(i) + 1]);
        if (!v) return c.failUsage();
        box[i] = *v;
    }
    SceneObject* o = c.object(a[0]);
    if (!o) return;
    const glm::vec3 p = o->transform.position();
    if (p.x >= box[0] && p.x <= box[2] && p.z >= box[1] && p.z <= box[3]) return c.pass();
    c.fail("expected '" + a[0] + "' within x " + numberText(box[0]) + ".." + numberText(box[2]) + ", z " +
           numberText(box[1]) + ".." + numberText(box[3]) + ", found (" + numberText(p.x) + " " + numberText(p.y) +
           " " + numberText(p.z) + ")");
});

}  // namespace
}  // namespace hb::scenario
