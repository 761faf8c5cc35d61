/*
 * Ties each mouse or finger to the control it lands on until it lifts, so a drag keeps working
 * that control wherever the pointer wanders. down() records the grab, move() feeds it and returns
 * any look change, and up() ends it and presses a button if the pointer is still on it. stick()
 * and pedals() read the current grabs, so a control nobody holds adds nothing.
 */
#include "platform/input/PointerRouter.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/DrivePedal.h"
#include "platform/input/TouchJoystick.h"
#include "platform/input/TouchLookPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayer.h"
#include "platform/ui/UiLayout.h"

namespace hb {
namespace {

template <class T>
T* enabledOn(const SceneObject& o) {
    auto* c = o.component<T>();
    return c && c->enabled ? c : nullptr;
}

/// What takes a pointer that lands on `hit`: the nearest object at or above it with a button, stick or look pad.
SceneObject* receiver(SceneObject* hit) {
    // Disabled controls are passed over, so the climb can end at an enabled parent.
    for (SceneObject* o = hit; o; o = o->parent())
        if (enabledOn<Button>(*o) || enabledOn<TouchJoystick>(*o) || enabledOn<TouchLookPad>(*o)) return o;
    return nullptr;
}

void dragStick(TouchJoystick& stick, const glm::vec2& point, const UiLayer& layer) {
    const glm::vec4* rect = layer.rectOf(stick.object());
    if (!rect) return;
    const Canvas* canvas = UiLayout::rootCanvas(stick.object());
    const float scale = canvas ? canvas->layoutScale(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) : 1.0f;
    stick.drag(point, *rect, scale);
}

}  // namespace

PointerRouter::Grab* PointerRouter::grabOf(long long pointer) {
    auto it = std::find_if(grabs_.begin(), grabs_.end(), [&](const Grab& g) { return g.pointer == pointer; });
    return it == grabs_.end() ? nullptr : &*it;
}

void PointerRouter::down(long long pointer, const glm::vec2& point, const UiLayer& layer) {
    // A second press without a lift ends the old grab without pressing its button, so a pointer
    // has at most one grab.
    if (Grab* old = grabOf(pointer)) {
        release(*old);
        std::erase_if(grabs_, [&](const Grab& g) { return g.pointer == pointer; });
    }
    SceneObject* target = receiver(layer.hitTest(point));
    if (!target) return;
    // On an object with both, the button wins over the stick.
    if (auto* b = enabledOn<Button>(*target)) {
        // A non-interactable button still takes the touch: nothing beneath it sees it.
        if (b->interactable) b->held = true;
    } else if (auto* stick = enabledOn<TouchJoystick>(*target)) {
        dragStick(*stick, point, layer);
    }
    grabs_.push_back({pointer, target});
}

glm::vec2 PointerRouter::move(long long pointer, const glm::vec2& point, const glm::vec2& pixels, const UiLayer& layer) {
    Grab* g = grabOf(pointer);
    SceneObject* o = g ? g->object.get() : nullptr;
    if (!o) return glm::vec2(0.0f);
    if (auto* b = o->component<Button>()) {
        // Sliding off lets the button go and sliding back holds it again, as the grab itself
        // stays.
        b->held = b->interactable && receiver(layer.hitTest(point)) == o;
    } else if (auto* stick = o->component<TouchJoystick>()) {
        dragStick(*stick, point, layer);
    } else if (auto* pad = o->component<TouchLookPad>()) {
        // Screen y grows upwards here, so dragging up looks up.
        return pixels * pad->sensitivity;
    }
    return glm::vec2(0.0f);
}

bool PointerRouter::up(long long pointer, const glm::vec2& point, const UiLayer& layer) {
    Grab* g = grabOf(pointer);
    if (!g) return false;
    // Copied because the erase leaves g dangling; the grab is also gone before press() runs any
    // handlers.
    Grab grab = *g;
    std::erase_if(grabs_, [&](const Grab& x) { return x.pointer == pointer; });
    release(grab);
    SceneObject* o = grab.object.get();
    if (!o) return false;
    auto* b = o->component<Button>();
    if (!b || receiver(layer.hitTest(point)) != o) return false;
    return b->press();
}

// Only resets the control; pressing is left to up().
void PointerRouter::release(Grab& grab) {
    SceneObject* o = grab.object.get();
    if (!o) return;
    if (auto* b = o->component<Button>()) b->held = false;
    if (auto* stick = o->component<TouchJoystick>()) stick->release();
}

void PointerRouter::releaseAll() {
    for (Grab& g : grabs_) release(g);
    grabs_.clear();
}

// Sticks with the same controls name add up without a limit: two at (0.8, 0) give (1.6, 0), which
// the input system cuts to length 1 for walking.
glm::vec2 PointerRouter::stick(std::string_view controls) const {
    glm::vec2 sum(0.0f);
    for (const Grab& g : grabs_)
        if (SceneObject* o = g.object.get())
            if (auto* s = enabledOn<TouchJoystick>(*o); s && s->controls == controls) sum += s->value();
    return sum;
}

DriveIntent PointerRouter::pedals() const {
    DriveIntent sum;
    for (const Grab& g : grabs_) {
        SceneObject* o = g.object.get();
        const auto* pedal = o ? enabledOn<DrivePedal>(*o) : nullptr;
        const auto* b = pedal ? o->component<Button>() : nullptr;
        // Held tracks the finger sliding off; a canvas switched off under the finger lets go too.
        if (!b || !b->held || !b->visibleToPlayer()) continue;
        // Fingers on several pedals add up, so throttles of 1 and -1 cancel to 0; the input system
        // clamps the totals. handbrake is left at 0.
        sum.throttle += pedal->throttle;
        sum.brake += pedal->brake;
        sum.steer += pedal->steer;
    }
    return sum;
}

}  // namespace hb
