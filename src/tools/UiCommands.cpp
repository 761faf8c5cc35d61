// The script's commands for the UI and audio: pressing buttons as the player would, and what the player sees and hears.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/audio/Ambience.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicDirector.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

/// A plain name means the object the player would meet: the first active one of that name, else any (so a press
/// on a hidden one can say why). A path goes to the context.
SceneObject* target(Context& c, const std::string& nameOrPath) {
    // Only a slash makes a word a path. A plain name that finds nothing here falls through to the
    // context as well, so the miss is reported there.
    if (nameOrPath.find('/') == std::string::npos)
        if (SceneObject* o = c.engine().scene().find(nameOrPath)) return o;
    // Fails the line itself when there is no such object, so callers return on nullptr without a
    // second message.
    return c.object(nameOrPath);
}

// Finds the object and its T in one step. A nullptr means the line has already failed, for a
// missing object or a missing component, so callers must not fail it again. `kind` carries its own
// article because it goes straight into the message.
template <class T>
T* component(Context& c, const std::string& name, const char* kind) {
    SceneObject* o = target(c, name);
    if (!o) return nullptr;
    if (auto* t = o->component<T>()) return t;
    c.fail("expected " + std::string(kind) + " on " + singleQuoted(name) + ", found none");
    return nullptr;
}

/// Why the player cannot see or press this button, or empty when they can.
std::string hiddenBecause(const Button& b) {
    // The object's own switch is tested before the whole chain's, so "a parent is inactive" is
    // said only when the object itself is active.
    const SceneObject& o = b.object();
    if (!o.activeSelf()) return "it is inactive";
    if (!o.activeInScene()) return "a parent is inactive";
    if (!b.enabled) return "its Button is disabled";
    // The walk starts at the button's own object and goes on to the root even after finding a
    // Canvas: with nested canvases, a disabled outer one hides the button although the inner one
    // is enabled.
    bool underCanvas = false;
    for (const SceneObject* p = &o; p; p = p->parent())
        if (const auto* canvas = p->component<Canvas>()) {
            if (!canvas->enabled) return "the Canvas of " + singleQuoted(p->name()) + " is disabled";
            underCanvas = true;
        }
    return underCanvas ? std::string() : "it is under no Canvas";
}

// Runs during static initialisation. It makes `expect plays` count from the last `load` or
// `clear-log`, in step with the log counts.
[[maybe_unused]] const bool soundCountsReset = registerCounterReset([](Engine&) { AudioLog::reset(); });

HB_SCENARIO_COMMAND("press", "\"BUTTON\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    auto* b = component<Button>(c, a[0], "a Button");
    if (!b) return;
    if (const std::string why = hiddenBecause(*b); !why.empty())
        return c.fail("pressed " + singleQuoted(a[0]) + ", which the player cannot see or press: " + why);
    // A non-interactable button ignores the press, as it would ignore the player's finger.
    b->press();
    // A press counts as a check, so a script that does nothing but press buttons still has a
    // result to report.
    c.pass();
});

HB_SCENARIO_COMMAND("expect text", "\"OBJECT\" == \"TEXT\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    if (auto* t = component<Text>(c, a[0], "a Text")) expectText(c, "the text of " + singleQuoted(a[0]), t->text, a[1], a[2]);
});

HB_SCENARIO_COMMAND("expect sprite", "\"OBJECT\" == \"SPRITE\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    if (auto* i = component<Image>(c, a[0], "an Image"))
        expectText(c, "the sprite of " + singleQuoted(a[0]), i->sprite, a[1], a[2]);
});

// The number is parsed before the object is looked up, so a malformed one gives the usage whether
// or not the object exists.
HB_SCENARIO_COMMAND("expect slider", "\"OBJECT\" == FLOAT", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    const auto want = parseNumber(a[2]);
    if (!want) return c.failUsage();
    SceneObject* o = target(c, a[0]);
    if (!o) return;
    const auto* s = o->componentInChildren<Slider>(true);
    if (!s) return c.fail("expected a Slider on or beneath " + singleQuoted(a[0]) + ", found none");
    expectNumber(c, "the slider of " + singleQuoted(a[0]), s->value(), a[1], *want);
});

// Reads the button's own flag and nothing else: unlike `press`, it also answers for a button that
// is hidden.
HB_SCENARIO_COMMAND("expect interactable", "\"BUTTON\" true|false", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    if (auto* b = component<Button>(c, a[0], "a Button"))
        expectFlag(c, singleQuoted(a[0]) + " interactable", b->interactable, a[1]);
});

HB_SCENARIO_COMMAND("expect sound", "\"OBJECT\" playing|stopped", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    // A misspelt state is a usage failure, not a mismatch with what is heard.
    if (a[1] != "playing" && a[1] != "stopped") return c.failUsage();
    auto* s = component<AudioSource>(c, a[0], "an AudioSource");
    if (!s) return;
    const char* found = s->isPlaying() ? "playing" : "stopped";
    if (a[1] == found) c.pass();
    else c.fail("expected the sound of " + singleQuoted(a[0]) + " " + a[1] + ", found " + found);
});

HB_SCENARIO_COMMAND("expect music", "calm|tense|alarm|chase|over|silent", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    // Read in both directions: from the script's word to a row, then from the current mood to its
    // word for the message.
    static constexpr std::array<std::pair<std::string_view, MusicDirector::Mood>, 6> kMoods{{
        {"silent", MusicDirector::Mood::Silent},
        {"calm", MusicDirector::Mood::Calm},
        {"tense", MusicDirector::Mood::Tense},
        {"alarm", MusicDirector::Mood::Alarm},
        {"chase", MusicDirector::Mood::Chase},
        {"over", MusicDirector::Mood::Over},
    }};
    const auto want = std::find_if(kMoods.begin(), kMoods.end(), [&](const auto& m) { return m.first == a[0]; });
    if (want == kMoods.end()) return c.failUsage();
    const MusicDirector* music = MusicDirector::current();
    if (!music) return c.fail("expected music " + a[0] + ", but there is no audio system");
    // Both searches return iterators into the same table, so equal iterators mean equal moods. The
    // failure message dereferences `found`, so a mood added to the director needs a row in kMoods
    // too.
    const auto found = std::find_if(kMoods.begin(), kMoods.end(), [&](const auto& m) { return m.second == music->mood(); });
    if (found == want) c.pass();
    else c.fail("expected music " + a[0] + ", found " + std::string(found->first));
});

HB_SCENARIO_COMMAND("expect ambience", "inside|outside", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    if (a[0] != "inside" && a[0] != "outside") return c.failUsage();
    const Ambience* place = Engine::current().scene().findFirst<Ambience>();
    if (!place) return c.fail("expected the ambience " + a[0] + ", but the scene has no Ambience");
    // Past the middle of its cross-fade.
    const char* found = place->inside() > 0.5f ? "inside" : "outside";
    // The middle itself belongs to outside: 0.5 reads as "outside", 0.51 as "inside".
    if (a[0] == found) c.pass();
    else c.fail("expected the ambience " + a[0] + ", found " + found);
});

// Plays are looked up under the found object's own name, not the word in the script: "HUD/Door"
// asks for the plays of "Door", and objects that share a name share a count.
HB_SCENARIO_COMMAND("expect plays", "\"OBJECT\" == N", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    const auto want = parseInt(a[2]);
    if (!want) return c.failUsage();
    // Counted by name, so the plays of an object the scene has since let go still show.
    if (SceneObject* o = target(c, a[0])) expectNumber(c, "the plays of " + singleQuoted(a[0]), AudioLog::plays(o->name()), a[1], *want);
});

}  // namespace
}  // namespace hb::scenario
