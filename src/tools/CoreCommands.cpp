// The script commands that drive the engine core: the store, scene loads, frames, handlers, fields, transforms.
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Guard.h"
#include "platform/store/PreferenceStore.h"
#include "tools/ScenarioCommand.h"
#include "tools/ScenarioLog.h"
#include "tools/ScriptFields.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

// The integer is parsed before the store is touched, so a bad value leaves the key as it was.
HB_SCENARIO_COMMAND("set", "KEY INT", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    auto value = parseInt(a[1]);
    if (!value) return c.failUsage();
    c.store().setInt(a[0], *value);
});

HB_SCENARIO_COMMAND("set-text", "KEY TEXT", [](Context& c, const Args& a) {
    if (argCount(c, a, 2, 2)) c.store().setString(a[0], a[1]);
});

HB_SCENARIO_COMMAND("load", "\"SCENE\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    // Counting starts at the load: lines from onCreate and onStart belong to the new scene.
    c.resetCounters();
    if (!c.engine().loadNow(a[0])) {
        // The log's last error gives the cause; when there is none, the message ends after the
        // scene's name.
        const std::string why = c.log().lastError();
        c.fail("could not load the scene '" + a[0] + "'" + (why.empty() ? "" : ": " + why));
        return;
    }
    // Run here rather than left to a first frame, so the next command can follow a load with no
    // `frames` in between.
    c.engine().runStarts();
});

HB_SCENARIO_COMMAND("frames", "N", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    auto n = parseInt(a[0]);
    if (!n || *n < 0) return c.failUsage();
    // N = 0 is valid and runs nothing; only a negative or unreadable count is a usage failure.
    for (int i = 0; i < *n; ++i) c.runFrame();
});

HB_SCENARIO_COMMAND("seconds", "S", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    auto s = parseNumber(a[0]);
    if (!s || *s < 0) return c.failUsage();
    // Whole frames until S has passed; the slack keeps 1 s at 1/60 at 60 frames, not 61.
    const double dt = c.frameLength();
    // The slack is a thousandth of a frame, enough for rounding in the sum but not for a real
    // remainder: with frames of 0.5 s, S = 1.2 runs three frames, 1.5 s in all, and S = 0 runs
    // none.
    for (double elapsed = 0.0; elapsed + dt * 1e-3 < *s; elapsed += dt) c.runFrame();
});

HB_SCENARIO_COMMAND("dt", "SECONDS", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    auto s = parseNumber(a[0]);
    if (!s || *s <= 0) return c.failUsage();
    // The engine runs on floats: 1e-300 would be a frame of 0 s (and `seconds` would never end), 1e39 an endless one.
    const auto length = static_cast<float>(*s);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return c.fail("dt " + a[0] + ": not a frame length (as a float it is " + (length > 0.0f ? "infinite" : "0") + ")");
    }
    // Only a positive, finite length gets this far, which the loop in `seconds` needs to move
    // forward.
    c.setFrameLength(length);
});

HB_SCENARIO_COMMAND("call", "\"OBJECT\" Handler", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    SceneObject* o = c.object(a[0]);
    if (!o) return;
    std::string known;
    // Components are tried in order and the first whose type has the handler takes the call, so a
    // second component with the same handler name isn't reached. Returning straight after the call
    // also keeps the loop off a component list the handler may have changed.
    for (const auto& comp : o->components()) {
        const TypeInfo& type = comp->type();
        if (const HandlerInfo* h = type.handler(a[1])) {
            // As a button would: an error inside the handler ends it with a logged line, the script goes on.
            Component& target = *comp;
            runGuarded(o->name() + "/" + type.name + "." + h->name, [&] { h->call(target); });
            return;
        }
        // Collects the handlers of the types passed over, as "Type.handler" joined by commas, for
        // the failure message below.
        for (const auto& h : type.handlers) known += (known.empty() ? "" : ", ") + type.name + "." + h.name;
    }
    c.fail(singleQuoted(o->path()) + " has no handler " + singleQuoted(a[1]) + (known.empty() ? "" : " (its handlers: " + known + ")"));
});

HB_SCENARIO_COMMAND("set-field", "\"OBJECT\" FIELD VALUE...", [](Context& c, const Args& a) {
    // The largest size_t stands for no upper limit, since a value may span several words.
    if (!argCount(c, a, 2, std::size_t(-1))) return;
    auto hit = findField(c, a[0], a[1]);
    if (!hit) return;
    std::string error;
    // The field's kind decides how the words after FIELD are read. With none given the list is
    // empty, and the parser settles whether that is an error.
    auto value = parseFieldValue(hit->field->kind, Args(a.begin() + 2, a.end()), c.engine().scene(), error);
    if (!value) return c.fail("set-field " + a[1] + ": " + error);
    hit->field->set(*hit->component, *value);
});

HB_SCENARIO_COMMAND("enable", "\"OBJECT\" COMPONENT true|false", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto on = parseBool(a[2]);
    // The flag is checked before the object is looked up, so a misspelt true or false is a usage
    // failure even when the object doesn't exist.
    if (!on) return c.failUsage();
    SceneObject* o = c.object(a[0]);
    if (!o) return;
    Component* comp = o->componentByType(a[1]);
    if (!comp) return c.fail(singleQuoted(o->path()) + " has no " + a[1]);
    comp->enabled = *on;
});

HB_SCENARIO_COMMAND("place", "\"OBJECT\" X Y Z", [](Context& c, const Args& a) {
    if (!argCount(c, a, 4, 4)) return;
    // The 1 is the index of X, just after the object's name; `place-at` passes 2 because two names
    // come first.
    auto at = parseVec3(a, 1);
    if (!at) return c.failUsage();
    if (SceneObject* o = c.object(a[0])) o->transform.setPosition(*at);
});

HB_SCENARIO_COMMAND("turn", "\"OBJECT\" YAW PITCH", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto yaw = parseNumber(a[1]);
    auto pitch = parseNumber(a[2]);
    if (!yaw || !pitch) return c.failUsage();
    if (SceneObject* o = c.object(a[0]))
        o->transform.setRotation(eulerDegrees({static_cast<float>(*pitch), static_cast<float>(*yaw), 0.0f}));
});

HB_SCENARIO_COMMAND("place-at", "\"OBJECT\" \"OTHER\" DX DY DZ", [](Context& c, const Args& a) {
    if (!argCount(c, a, 5, 5)) return;
    auto offset = parseVec3(a, 2);
    if (!offset) return c.failUsage();
    SceneObject* o = c.object(a[0]);
    // OTHER is looked up only once OBJECT is found, so a non-null `other` also means `o` can be
    // used below.
    SceneObject* other = o ? c.object(a[1]) : nullptr;
    // The offset is added as it stands, not turned by OTHER's rotation: OTHER at (1, 0, 2) with 0
    // 1.5 0 gives (1, 1.5, 2). The position is taken once; OBJECT doesn't follow OTHER afterwards.
    if (other) o->transform.setPosition(other->transform.position() + *offset);
});

// The same reset `load` does, for starting a new count in the middle of a scene.
HB_SCENARIO_COMMAND("clear-log", "", [](Context& c, const Args& a) {
    if (argCount(c, a, 0, 0)) c.resetCounters();
});

}  // namespace
}  // namespace hb::scenario
