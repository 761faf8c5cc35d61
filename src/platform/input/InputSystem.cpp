#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/InputQueue.h"
#include "platform/input/KeyCapture.h"
#include "platform/input/PadLook.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchControl.h"
#include "platform/ui/UiLayer.h"
#include "platform/ui/UiPanel.h"

namespace hb {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

/// Event pixels (origin top left) to UI pixels (origin bottom left).
glm::vec2 toUi(float x, float y) { return {x, static_cast<float>(Screen::height) - y}; }

bool isUnder(const SceneObject& o, const SceneObject* ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

/// Whether the event says the player is on touch (a finger), or off it (a key, the mouse, the gamepad); nothing for
/// events that say neither (a released key, a resting stick, focus changes).
std::optional<bool> touchSays(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::FingerDown:
        case K::FingerMove: return true;
        case K::KeyDown:
        case K::MouseDown:
        case K::PadButtonDown: return false;
        case K::MouseMove: return e.dx != 0.0f || e.dy != 0.0f ? std::optional<bool>(false) : std::nullopt;
        case K::PadAxis: return std::abs(e.value) >= PadLook::deadZone ? std::optional<bool>(false) : std::nullopt;
        default: return std::nullopt;
    }
}

glm::vec2 clampLength(glm::vec2 v) {
    const float l = glm::length(v);
    return l > 1.0f ? v / l : v;
}

}  // namespace

float InputSystem::axis(const char* name) const {
    auto it = axes_.find(name);
    const float v = it == axes_.end() ? 0.0f : it->second;
    return std::abs(v) < PadLook::deadZone ? 0.0f : v;
}

void InputSystem::input(float realDelta) {
    const auto events = InputQueue::drain();
    UiLayer layer = UiLayer::collect(engine_.scene());
    focus_.refresh(layer);
    glm::vec2 look(0.0f);
    for (const InputEvent& e : events) {
        // What is shown over the game (an ad) sees the event first.
        if (overlays_ && overlays_->offer(e)) continue;
        // The touch controls come and go with the input in use; a finger must find them where it lands.
        if (const auto touch = touchSays(e); touch && *touch != TouchControl::inUse) {
            TouchControl::inUse = *touch;
            layer = UiLayer::collect(engine_.scene());
            focus_.refresh(layer);
        }
        if (!handle(e, layer, look)) continue;
        layer = UiLayer::collect(engine_.scene());
        focus_.refresh(layer);
    }
    // A panel frees the pointer for clicking; one that doesn't block gives the look back while the right button is held.
    mouseLook().active = mouseLook().wanted && (!focus_.open() || (!blocking() && rightButton_));
    mouseLook().wanted = false;
    writeIntents(look, realDelta);
}

bool InputSystem::handle(const InputEvent& e, const UiLayer& layer, glm::vec2& look) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown: {
            // A key the settings panel is waiting for binds; it does nothing in the game.
            if (!e.repeat && KeyCapture::offer(e.key)) return false;
            const std::string k = lower(e.key);
            keys_.insert(k);
            if (e.repeat) return false;
            toggleRun(k);
            return navigate(k) || pressAction(k);
        }
        case K::KeyUp: keys_.erase(lower(e.key)); return false;
        case K::MouseMove: {
            if (mouseLook().active) {
                look += glm::vec2(e.dx, mouseLook().invertY ? e.dy : -e.dy) * mouseLook().degreesPerPixel;
                hover(nullptr, layer);
                return false;
            }
            const glm::vec2 at = toUi(e.x, e.y);
            hover(&at, layer);
            look += pointers_.move(PointerRouter::mouse, at, {e.dx, -e.dy}, layer);
            return false;
        }
        case K::MouseDown:
            if (e.button == 3) rightButton_ = true;
            if (e.button == 1 && mouseLook().active) return pressAtAim();
            if (e.button == 1) pointers_.down(PointerRouter::mouse, toUi(e.x, e.y), layer);
            return false;
        case K::MouseUp:
            if (e.button == 3) rightButton_ = false;
            return e.button == 1 && pointers_.up(PointerRouter::mouse, toUi(e.x, e.y), layer);
        case K::FingerDown: pointers_.down(e.finger, toUi(e.x, e.y), layer); return false;
        case K::FingerMove: look += pointers_.move(e.finger, toUi(e.x, e.y), {e.dx, -e.dy}, layer); return false;
        case K::FingerUp: return pointers_.up(e.finger, toUi(e.x, e.y), layer);
        case K::PadButtonDown: {
            const std::string k = "pad:" + lower(e.key);
            if (KeyCapture::offer(k)) return false;
            keys_.insert(k);
            toggleRun(k);
            return navigate(k) || pressAction(k);
        }
        case K::PadButtonUp: keys_.erase("pad:" + lower(e.key)); return false;
        case K::PadAxis: axes_[lower(e.key)] = e.value; return false;
        case K::FocusLost:
            keys_.clear();
            rightButton_ = false;
            axes_.clear();
            pointers_.releaseAll();
            running_ = false;
            return pressAction("focus-lost");
        case K::FocusGained: return false;
    }
    return false;
}

void InputSystem::hover(const glm::vec2* point, const UiLayer& layer) {
    SceneObject* over = point ? layer.hitTest(*point) : nullptr;
    while (over && !over->component<Button>()) over = over->parent();
    if (over == hovered_.get()) return;
    if (SceneObject* old = hovered_.get())
        if (auto* b = old->component<Button>()) b->hovered = false;
    hovered_ = over;
    if (over) over->component<Button>()->hovered = true;
}

bool InputSystem::blocking() const {
    const SceneObject* panel = focus_.panel();
    const auto* p = panel ? panel->component<UiPanel>() : nullptr;
    return p && p->blocksWalking;
}

bool InputSystem::navigate(const std::string& k) {
    if (!focus_.open()) return false;
    // Esc and pad B are the way back when the panel or screen has one; else they keep their action.
    if (k == "escape" || k == "pad:b") return focus_.cancel();
    // Over a panel that doesn't block, the walking keys walk and Space brakes; Tab and the d-pad move the focus.
    const bool keysWalk = !blocking() && !focus_.onScreen();
    const auto direction = [&]() -> std::optional<glm::vec2> {
        if (k == "pad:dpup" || (!keysWalk && (k == "up" || k == "w"))) return glm::vec2(0.0f, 1.0f);
        if (k == "pad:dpdown" || (!keysWalk && (k == "down" || k == "s"))) return glm::vec2(0.0f, -1.0f);
        if (k == "pad:dpleft" || (!keysWalk && (k == "left" || k == "a"))) return glm::vec2(-1.0f, 0.0f);
        if (k == "pad:dpright" || (!keysWalk && (k == "right" || k == "d"))) return glm::vec2(1.0f, 0.0f);
        return std::nullopt;
    }();
    if (direction) {
        focus_.move(*direction);
        return false;
    }
    if (k == "tab") {
        focus_.step(key("left shift") || key("right shift") ? -1 : 1);
        return false;
    }
    if (keysWalk && k == "space") return false;
    if (k == "return" || k == "keypad enter" || k == "space" || k == "pad:a") return focus_.pressFocused();
    return false;
}

bool InputSystem::pressAction(const std::string& k) {
    const auto* names = ActionKeys::buttonsFor(k);
    if (!names) return false;
    // Every object of each name: the driving UI and the HUD both have a "PauseButton", one of them hidden.
    for (const std::string& name : *names) {
        for (const auto& o : engine_.scene().objects()) {
            if (o->name() != name || o->destroyed()) continue;
            auto* b = o->component<Button>();
            if (!b || !b->visibleToPlayer()) continue;
            // With a dialog open, keys reach only its buttons, as touches on it would.
            if (blocking() && !isUnder(*o, focus_.panel())) continue;
            return b->press();
        }
    }
    return false;
}

bool InputSystem::pressAtAim() {
    if (blocking()) return false;
    for (const char* action : {"loot", "door", "pick"}) {
        const std::string_view name = kPlayerActions[static_cast<std::size_t>(Bindings::indexOf(action))].buttons[0];
        for (const auto& o : engine_.scene().objects()) {
            if (o->name() != name || o->destroyed()) continue;
            auto* b = o->component<Button>();
            if (b && b->interactable && b->visibleToPlayer()) return b->press();
        }
    }
    return false;
}

void InputSystem::writeIntents(const glm::vec2& look, float realDelta) {
    if (blocking()) {
        intents().walk = {};
        intents().drive = {};
        return;
    }
    const auto held = [&](const char* action) { return ActionKeys::held(keys_, action) ? 1.0f : 0.0f; };
    const glm::vec2 letters(held("right") - held("left"), held("forward") - held("back"));
    const glm::vec2 arrows(held("lookRight") - held("lookLeft"), held("lookUp") - held("lookDown"));
    const glm::vec2 keys = glm::clamp(letters + arrows, -1.0f, 1.0f);
    const glm::vec2 leftStick(axis("leftx"), -axis("lefty"));
    const glm::vec2 rightStick(axis("rightx"), PadLook::invertY ? axis("righty") : -axis("righty"));

    // On foot the walking keys walk and strafe and the look keys look, so the keyboard alone can go anywhere; in the
    // car both steer.
    intents().walk.move = clampLength(letters + leftStick + pointers_.stick("walk"));
    intents().walk.look = look + rightStick * PadLook::degreesPerSecond * realDelta +
                         arrows * mouseLook().keyDegreesPerSecond * realDelta;
    intents().walk.run = PadLook::runToggles ? running_ : ActionKeys::held(keys_, "run");

    const glm::vec2 carStick = pointers_.stick("drive");
    const DriveIntent pedals = pointers_.pedals();
    intents().drive.steer = std::clamp(keys.x + leftStick.x + carStick.x + pedals.steer, -1.0f, 1.0f);
    intents().drive.throttle =
        std::clamp(keys.y + leftStick.y + axis("righttrigger") + carStick.y + pedals.throttle, -1.0f, 1.0f);
    intents().drive.brake = std::clamp(held("brake") + axis("lefttrigger") + pedals.brake, 0.0f, 1.0f);
    intents().drive.handbrake = held("handbrake");
}

void InputSystem::toggleRun(const std::string& k) {
    if (PadLook::runToggles && ActionKeys::held({k}, "run")) running_ = !running_;
}

void InputSystem::sceneUnloading(Scene&) {
    pointers_.releaseAll();
    hovered_ = ObjectRef();
    focus_.clear();
    // The next scene's walker asks again; a menu must get a free cursor.
    mouseLook().wanted = false;
    rightButton_ = false;
}

}  // namespace hb
