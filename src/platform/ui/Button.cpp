/*
 * Turns a press into calls on handlers found by name in the scene, and picks a button's tint and
 * sprite from its state flags. A press looks up each binding only when its turn comes, so what an
 * earlier handler changes in the scene affects what a later binding finds. All buttons share one
 * depth counter, which tells an outermost press from one made inside another press's handlers.
 */
#include "platform/ui/Button.h"

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiLayout.h"

namespace hb {
namespace {

void runBinding(const SceneObject& button, const std::string& binding) {
    // The last colon splits the binding, so a path may hold colons itself: "A:B:Go" gives path
    // "A:B" and handler "Go".
    const auto colon = binding.rfind(':');
    const std::string where = "Button '" + button.name() + "' onClick '" + binding + "'";
    if (colon == std::string::npos) {
        Log::error(where + ": expected \"Target/Path:Handler\"");
        return;
    }
    const std::string path = binding.substr(0, colon);
    const std::string handler = binding.substr(colon + 1);
    SceneObject* target = button.scene().findPath(path);
    if (!target || target->destroyed()) {
        Log::error(where + ": no object '" + path + "'");
        return;
    }
    // The first component whose type knows the handler gets the call; a later one with the same
    // handler name is not reached.
    for (const auto& c : target->components()) {
        if (const HandlerInfo* h = c->type().handler(handler)) {
            Component& component = *c;
            runGuarded([&] { return target->name() + "/" + component.type().name + "." + handler; },
                       [&] { h->call(component); });
            return;
        }
    }
    Log::error(where + ": '" + path + "' has no handler '" + handler + "'");
}

}  // namespace

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("hoverBrightness", &Button::hoverBrightness)
        .field("disabledAlpha", &Button::disabledAlpha)
        .field("pressedSprite", &Button::pressedSprite)
        .field("disabledSprite", &Button::disabledSprite)
        .field("onClick", &Button::onClick);
}

namespace {
int pressDepth = 0;
}

bool Button::pressing() { return pressDepth > 0; }

bool Button::press() {
    // Runs ahead of the check below, so the observer also hears of presses that are then refused.
    if (pressDepth == 0 && pressObserver) pressObserver(*this);
    if (!interactable || !visibleToPlayer()) return false;
    ++pressDepth;
    // The destructor lowers the count on every way out, an exception included, so pressing()
    // cannot stay true after the press.
    struct Leave {
        ~Leave() { --pressDepth; }
    } leave;
    // A handler may deactivate or re-point this button; keep what we need before the first one runs.
    const std::vector<std::string> bindings = onClick;
    const std::function<void()> code = onPress;
    SceneObject& self = object();
    for (const auto& b : bindings) runBinding(self, b);
    if (code) runGuarded([&] { return "Button '" + self.name() + "'"; }, code);
    return true;
}

bool Button::visibleToPlayer() const { return enabled && UiLayout::visible(object()); }

glm::vec4 Button::tint() const {
    // Disabled wins over held, and held over hovered. With the default colours a hovered button
    // gets 1.0 * 1.2 = 1.2 in each channel.
    if (!interactable) return {disabledColor, disabledAlpha};
    if (held) return {pressedColor, 1.0f};
    if (hovered) return {normalColor * hoverBrightness, 1.0f};
    return {normalColor, 1.0f};
}

const std::string& Button::spriteOver(const std::string& imageSprite) const {
    if (!interactable && !disabledSprite.empty()) return disabledSprite;
    if (interactable && held && !pressedSprite.empty()) return pressedSprite;
    // This hands back the caller's own string by reference, so the result must not outlive the
    // argument.
    return imageSprite;
}

HB_REGISTER(Button);

}  // namespace hb
