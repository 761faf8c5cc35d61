// The script's expectations on the engine core: the store, objects, components, fields, the scene, time, the log.
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/store/PreferenceStore.h"
#include "tools/ScenarioCommand.h"
#include "tools/ScenarioLog.h"
#include "tools/ScriptFields.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

/// What the log held lately, for a failed log expectation.
std::string logContext(ScenarioLog& log) {
    // Builds the tail that a failed "expect log" appends to its message. With the kept lines a and
    // b the result reads: the last lines: "a", "b".
    std::string text = "; the last lines: ";
    const auto lines = log.recent();
    // The prefix in text is dropped here, so an empty log doesn't end in a dangling colon.
    if (lines.empty()) return "; nothing was logged";
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? ", \"" : "\"") + lines[i] + "\"";
    // Says when the cap left lines out, so a reader doesn't take the list for the whole log.
    if (log.dropped()) text += " (" + std::to_string(log.dropped()) + " distinct lines past the cap were not kept)";
    return text;
}

HB_SCENARIO_COMMAND("expect store", "KEY == INT", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto want = parseInt(a[2]);
    if (!want) return c.failUsage();
    expectNumber(c, "store " + singleQuoted(a[0]), c.store().getInt(a[0]), a[1], *want);
});

HB_SCENARIO_COMMAND("expect store-text", "KEY == \"TEXT\"", [](Context& c, const Args& a) {
    if (argCount(c, a, 3, 3)) expectText(c, "store-text " + singleQuoted(a[0]), c.store().getString(a[0]), a[1], a[2]);
});

HB_SCENARIO_COMMAND("expect exists", "\"OBJECT\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    // Finding the object is enough to pass; whether it is active isn't asked.
    if (c.engine().scene().findPath(a[0])) c.pass();
    else c.fail("expected an object " + singleQuoted(a[0]) + " in the scene '" + c.engine().scene().name() + "', found none");
});

HB_SCENARIO_COMMAND("expect tag", "\"OBJECT\" == \"TAG\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    if (SceneObject* o = c.object(a[0])) expectText(c, "the tag of " + singleQuoted(a[0]), o->tag, a[1], a[2]);
});

HB_SCENARIO_COMMAND("expect active", "\"OBJECT\" true|false", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    SceneObject* o = c.object(a[0]);
    if (!o) return;
    // The object's own flag, as setActive left it; a hidden parent is named so a surprise reads clearly.
    std::string what = singleQuoted(a[0]) + " active";
    // Changes the wording, not the verdict: a child whose own flag is true under an inactive
    // parent still passes "true".
    if (o->activeSelf() && !o->activeInScene()) what += " (its own flag; a parent is inactive)";
    expectFlag(c, what, o->activeSelf(), a[1]);
});

HB_SCENARIO_COMMAND("expect enabled", "\"OBJECT\" COMPONENT true|false", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    SceneObject* o = c.object(a[0]);
    if (!o) return;
    Component* comp = o->componentByType(a[1]);
    // A missing component fails even when the script expects false: absent is not the same as
    // disabled.
    if (!comp) return c.fail("expected " + a[1] + " on " + singleQuoted(a[0]) + ", found none");
    expectFlag(c, a[1] + " of " + singleQuoted(a[0]) + " enabled", comp->enabled, a[2]);
});

HB_SCENARIO_COMMAND("expect field", "\"OBJECT\" FIELD == VALUE...", [](Context& c, const Args& a) {
    // The largest size_t means no upper limit, as a value may take several words. With three
    // arguments words is empty, and the value parsing below has to turn that down.
    if (!argCount(c, a, 3, std::size_t(-1))) return;
    auto hit = findField(c, a[0], a[1]);
    if (!hit) return;
    // Read once, so the comparison and the failure text speak of the same value.
    const FieldValue found = hit->field->get(*hit->component);
    const std::string& op = a[2];
    const Args words(a.begin() + 3, a.end());
    const std::string what = "field " + a[1] + " of " + singleQuoted(a[0]);
    // Numeric fields take exactly one word and leave the operator to expectNumber. The std::get
    // calls below rely on the kind matching the alternative the variant holds; a mismatch would
    // throw.
    if (hit->field->kind == FieldKind::Int || hit->field->kind == FieldKind::Float) {
        auto want = words.size() == 1 ? parseNumber(words[0]) : std::nullopt;
        if (!want) return c.failUsage();
        const double value = hit->field->kind == FieldKind::Int ? std::get<int>(found) : std::get<float>(found);
        return expectNumber(c, what, value, op, *want);
    }
    // Other kinds have no order, so just equality and its opposite make sense. Checked before the
    // value is parsed, so a wrong operator is what gets reported when both are wrong.
    if (op != "==" && op != "!=") return c.fail("unknown operator '" + op + "' for this field (== !=)");
    std::string error;
    auto want = parseFieldValue(hit->field->kind, words, c.engine().scene(), error);
    if (!want) return c.fail("expect field " + a[1] + ": " + error);
    // Passes when "are equal" and "should be equal" agree. With != and differing values, false ==
    // false passes; with != and equal values, true == false fails.
    if (fieldValuesEqual(found, *want) == (op == "==")) c.pass();
    else c.fail("expected " + what + " " + op + " " + fieldValueText(*want) + ", found " + fieldValueText(found));
});

HB_SCENARIO_COMMAND("expect scene", "== \"SCENE\"", [](Context& c, const Args& a) {
    if (argCount(c, a, 2, 2)) expectText(c, "the scene", c.engine().scene().name(), a[0], a[1]);
});

HB_SCENARIO_COMMAND("expect timescale", "== FLOAT", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    auto want = parseNumber(a[1]);
    if (!want) return c.failUsage();
    expectNumber(c, "the time scale", Time::scale, a[0], *want);
});

HB_SCENARIO_COMMAND("expect log", "\"LINE\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    if (c.log().count(a[0]) > 0) c.pass();
    else c.fail("expected the log line \"" + a[0] + "\", found none" + logContext(c.log()));
});

HB_SCENARIO_COMMAND("expect no-log", "\"LINE\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    // Counted once, for both the test and the number in the message.
    const std::size_t n = c.log().count(a[0]);
    if (n == 0) c.pass();
    else c.fail("expected no log line \"" + a[0] + "\", found it " + std::to_string(n) + " times");
});

HB_SCENARIO_COMMAND("expect log-count", "\"LINE\" == N", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto want = parseInt(a[2]);
    if (!want) return c.failUsage();
    // Cast because a count is unsigned while expectNumber is handed floating values elsewhere; a
    // double holds whole numbers exactly up to 2^53.
    expectNumber(c, "the count of log line \"" + a[0] + "\"", static_cast<double>(c.log().count(a[0])), a[1], *want);
});

HB_SCENARIO_COMMAND("expect near", "\"OBJECT\" \"OTHER\" DIST", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto dist = parseNumber(a[2]);
    if (!dist) return c.failUsage();
    SceneObject* o = c.object(a[0]);
    // The second lookup waits for the first to succeed, so a null other covers either object
    // missing and o is valid below.
    SceneObject* other = o ? c.object(a[1]) : nullptr;
    if (!other) return;
    // The script gives no operator: the limit is inclusive, so a distance of exactly DIST passes.
    // It runs between the transforms' positions, not between surfaces.
    expectNumber(c, "the distance from " + singleQuoted(a[0]) + " to " + singleQuoted(a[1]),
                 glm::distance(o->transform.position(), other->transform.position()), "<=", *dist);
});

HB_SCENARIO_COMMAND("expect position", "\"OBJECT\" X Y Z [TOLERANCE]", [](Context& c, const Args& a) {
    if (!argCount(c, a, 4, 5)) return;
    auto want = parseVec3(a, 1);
    // Left out, the tolerance is 1 cm. A fifth argument that isn't a number gives an empty
    // optional and ends in the usage failure below.
    auto tolerance = a.size() == 5 ? parseNumber(a[4]) : std::optional<double>(0.01);
    if (!want || !tolerance) return c.failUsage();
    SceneObject* o = c.object(a[0]);
    if (!o) return;
    const glm::vec3 at = o->transform.position();
    // One straight-line distance, not a check per axis: at 0.01, an error of 0.008 on both x and y
    // is about 0.0113 and fails.
    if (glm::distance(at, *want) <= *tolerance) return c.pass();
    c.fail("expected " + singleQuoted(a[0]) + " at " + fieldValueText(*want) + " within " + numberText(*tolerance) +
           " m, found " + fieldValueText(at));
});

}  // namespace
}  // namespace hb::scenario
