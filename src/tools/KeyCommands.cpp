// The script's keyboard, gamepad and mouse button: pressed through the real input system, as the window delivers them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/input/InputSystem.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

void push(InputEvent::Kind kind, const std::string& key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    InputQueue::push(e);
}

HB_SCENARIO_COMMAND("key", "NAME", [](Context& c, const std::vector<std::string>& a) {
    if (!argCount(c, a, 1, 1)) return;
    if (a[0].empty() || a[0] == "pad:") return c.failUsage();
    // From the first key on, the frames run the input system a window runs: it keeps the focus between keys.
    Engine& engine = c.engine();
    if (!engine.system<InputSystem>()) engine.addSystem(std::make_unique<InputSystem>(engine));
    const bool pad = a[0].starts_with("pad:");
    const std::string name = pad ? a[0].substr(4) : a[0];
    push(pad ? InputEvent::Kind::PadButtonDown : InputEvent::Kind::KeyDown, name);
    push(pad ? InputEvent::Kind::PadButtonUp : InputEvent::Kind::KeyUp, name);
    c.runFrame();
    c.pass();
});

HB_SCENARIO_COMMAND("click", "", [](Context& c, const std::vector<std::string>& a) {
    if (!argCount(c, a, 0, 0)) return;
    Engine& engine = c.engine();
    if (!engine.system<InputSystem>()) engine.addSystem(std::make_unique<InputSystem>(engine));
    // The window's centre, where the crosshair is: on foot the mouse looks, and the click is the aim's.
    for (const InputEvent::Kind kind : {InputEvent::Kind::MouseDown, InputEvent::Kind::MouseUp}) {
        InputEvent e;
        e.kind = kind;
        e.button = 1;
        e.x = static_cast<float>(engine.screen().width) / 2.0f;
        e.y = static_cast<float>(engine.screen().height) / 2.0f;
        InputQueue::push(e);
    }
    c.runFrame();
    c.pass();
});

}  // namespace
}  // namespace hb::scenario
