// The script's commands for the UI and audio: pressing buttons as the player would, and what the player sees and hears.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

std::string quoted(const std::string& s) { return "'" + s + "'"; }

bool words(Context& c, const Args& a, std::size_t n, const char* usage) {
    if (a.size() == n) return true;
    c.fail(std::string("usage: ") + usage);
    return false;
}

/// A plain name means the object the player would meet: the first active one of that name, else any (so a press
/// on a hidden one can say why). A path goes to the context.
SceneObject* target(Context& c, const std::string& nameOrPath) {
    if (nameOrPath.find('/') == std::string::npos)
        if (SceneObject* o = c.engine().scene().find(nameOrPath)) return o;
    return c.object(nameOrPath);
}

template <class T>
T* component(Context& c, const std::string& name, const char* kind) {
    SceneObject* o = target(c, name);
    if (!o) return nullptr;
    if (auto* t = o->GetComponent<T>()) return t;
    c.fail("expected " + std::string(kind) + " on " + quoted(name) + ", found none");
    return nullptr;
}

/// Why the player cannot see or press this button, or empty when they can.
std::string hiddenBecause(const Button& b) {
    const SceneObject& o = b.gameObject();
    if (!o.activeSelf()) return "it is inactive";
    if (!o.activeInHierarchy()) return "a parent is inactive";
    if (!b.enabled) return "its Button is disabled";
    bool underCanvas = false;
    for (const SceneObject* p = &o; p; p = p->parent())
        if (const auto* canvas = p->GetComponent<Canvas>()) {
            if (!canvas->enabled) return "the Canvas of " + quoted(p->name) + " is disabled";
            underCanvas = true;
        }
    return underCanvas ? std::string() : "it is under no Canvas";
}

void expectWords(Context& c, const std::string& what, const std::string& found, const std::string& op,
                 const std::string& expected) {
    if (op != "==" && op != "!=") return c.fail("expected == or != after " + what + ", found " + quoted(op));
    if ((found == expected) == (op == "==")) return c.pass();
    c.fail("expected " + what + " " + op + " \"" + expected + "\", found \"" + found + "\"");
}

void expectFlag(Context& c, const std::string& what, bool found, const std::string& word, const char* yes,
                const char* no) {
    if (word != yes && word != no) return c.fail("expected " + std::string(yes) + " or " + no + ", found " + quoted(word));
    if (found == (word == yes)) return c.pass();
    c.fail("expected " + what + " " + word + ", found " + (found ? yes : no));
}

void expectNumber(Context& c, const std::string& what, double found, const std::string& op, const std::string& word) {
    char* end = nullptr;
    const double expected = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0') return c.fail("expected a number after " + what + " " + op + ", found " + quoted(word));
    bool bad = false;
    const bool ok = compareNumbers(found, op, expected, bad);
    if (bad) return c.fail("unknown comparison " + quoted(op));
    if (ok) return c.pass();
    char text[32];
    std::snprintf(text, sizeof text, "%g", found);
    c.fail("expected " + what + " " + op + " " + word + ", found " + text);
}

HB_SCENARIO_COMMAND("press", "\"BUTTON\"", [](Context& c, const Args& a) {
    if (!words(c, a, 1, "press \"BUTTON\"")) return;
    auto* b = component<Button>(c, a[0], "a Button");
    if (!b) return;
    if (const std::string why = hiddenBecause(*b); !why.empty())
        return c.fail("pressed " + quoted(a[0]) + ", which the player cannot see or press: " + why);
    // A non-interactable button ignores the press, as it would ignore the player's finger.
    b->press();
    c.pass();
});

HB_SCENARIO_COMMAND("expect text", "\"OBJECT\" == \"TEXT\"", [](Context& c, const Args& a) {
    if (!words(c, a, 3, "expect text \"OBJECT\" == \"TEXT\"")) return;
    if (auto* t = component<Text>(c, a[0], "a Text")) expectWords(c, "the text of " + quoted(a[0]), t->text, a[1], a[2]);
});

HB_SCENARIO_COMMAND("expect sprite", "\"OBJECT\" == \"SPRITE\"", [](Context& c, const Args& a) {
    if (!words(c, a, 3, "expect sprite \"OBJECT\" == \"SPRITE\"")) return;
    if (auto* i = component<Image>(c, a[0], "an Image"))
        expectWords(c, "the sprite of " + quoted(a[0]), i->sprite, a[1], a[2]);
});

HB_SCENARIO_COMMAND("expect slider", "\"OBJECT\" == FLOAT", [](Context& c, const Args& a) {
    if (!words(c, a, 3, "expect slider \"OBJECT\" == FLOAT")) return;
    SceneObject* o = target(c, a[0]);
    if (!o) return;
    const auto* s = o->GetComponentInChildren<Slider>(true);
    if (!s) return c.fail("expected a Slider on or beneath " + quoted(a[0]) + ", found none");
    expectNumber(c, "the slider of " + quoted(a[0]), s->value(), a[1], a[2]);
});

HB_SCENARIO_COMMAND("expect interactable", "\"BUTTON\" true|false", [](Context& c, const Args& a) {
    if (!words(c, a, 2, "expect interactable \"BUTTON\" true|false")) return;
    if (auto* b = component<Button>(c, a[0], "a Button"))
        expectFlag(c, quoted(a[0]) + " interactable", b->interactable, a[1], "true", "false");
});

HB_SCENARIO_COMMAND("expect sound", "\"OBJECT\" playing|stopped", [](Context& c, const Args& a) {
    if (!words(c, a, 2, "expect sound \"OBJECT\" playing|stopped")) return;
    if (auto* s = component<AudioSource>(c, a[0], "an AudioSource"))
        expectFlag(c, "the sound of " + quoted(a[0]), s->isPlaying(), a[1], "playing", "stopped");
});

HB_SCENARIO_COMMAND("expect plays", "\"OBJECT\" == N", [](Context& c, const Args& a) {
    if (!words(c, a, 3, "expect plays \"OBJECT\" == N")) return;
    // Counted by name, so the plays of an object the scene has since let go still show.
    SceneObject* o = target(c, a[0]);
    if (o) expectNumber(c, "the plays of " + quoted(a[0]), AudioLog::plays(o->name), a[1], a[2]);
});

}  // namespace
}  // namespace hb::scenario
