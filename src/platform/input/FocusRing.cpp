#include "platform/input/FocusRing.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayer.h"
#include "platform/ui/UiPanel.h"

namespace hb {
namespace {

bool isUnder(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

Button* usable(const ObjectRef& ref) {
    SceneObject* o = ref.get();
    auto* b = o ? o->component<Button>() : nullptr;
    return b && b->enabled && b->interactable ? b : nullptr;
}

}  // namespace

Button* FocusRing::focused() const {
    SceneObject* o = focused_.get();
    return o ? o->component<Button>() : nullptr;
}

void FocusRing::focus(SceneObject* object) {
    if (Button* old = focused()) old->focused = false;
    focused_ = object;
    if (Button* now = focused()) now->focused = true;
}

bool FocusRing::refresh(const UiLayer& layer) {
    const auto& elements = layer.elements();
    auto top = std::find_if(elements.rbegin(), elements.rend(), [](const UiElement& e) {
        const auto* p = e.object->component<UiPanel>();
        return p && p->enabled;
    });
    if (top == elements.rend()) {
        panel_ = ObjectRef();
        buttons_.clear();
        focus(nullptr);
        return false;
    }
    SceneObject& panel = *top->object;
    buttons_.clear();
    for (const UiElement& e : elements) {
        const auto* b = e.object->component<Button>();
        if (b && b->enabled && isUnder(*e.object, panel)) buttons_.emplace_back(e.object);
    }
    const bool kept = panel_.get() == &panel && usable(focused_) &&
                      std::find(buttons_.begin(), buttons_.end(), focused_) != buttons_.end();
    panel_ = &panel;
    if (!kept) {
        auto first = std::find_if(buttons_.begin(), buttons_.end(), [](const ObjectRef& r) { return usable(r) != nullptr; });
        focus(first == buttons_.end() ? nullptr : first->get());
    }
    return true;
}

void FocusRing::step(int step) {
    std::vector<SceneObject*> ring;
    for (const auto& r : buttons_)
        if (usable(r)) ring.push_back(r.get());
    if (ring.empty()) return;
    auto at = std::find(ring.begin(), ring.end(), focused_.get());
    const int n = static_cast<int>(ring.size());
    const int from = at == ring.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - ring.begin());
    focus(ring[static_cast<std::size_t>(((from + step) % n + n) % n)]);
}

bool FocusRing::pressFocused() {
    Button* b = focused();
    return b && b->press();
}

void FocusRing::clear() {
    focus(nullptr);
    panel_ = ObjectRef();
    buttons_.clear();
}

}  // namespace hb
