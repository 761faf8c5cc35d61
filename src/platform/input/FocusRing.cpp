/*
 * Keeps one button of the front panel or screen focused and turns steps, directions, confirm and
 * back into focus changes and button presses. refresh() rebuilds the scope, its button list and
 * its cancel button from the UI layer; navigation works on that list, so it has to be rebuilt
 * after the UI changes. The focus lives in two places, the focused_ reference and the button's own
 * flag, and focus() keeps them in step.
 */
#include "platform/input/FocusRing.h"

#include <algorithm>
#include <cmath>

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

Button* usable(const SceneObject* o) {
    auto* b = o ? o->component<Button>() : nullptr;
    return b && b->enabled && b->interactable ? b : nullptr;
}

/// The topmost element carrying an enabled T, or nullptr.
template <class T>
const UiElement* topmost(const std::vector<UiElement>& elements) {
    auto it = std::find_if(elements.rbegin(), elements.rend(), [](const UiElement& e) {
        const auto* c = e.object->component<T>();
        return c && c->enabled;
    });
    return it == elements.rend() ? nullptr : &*it;
}

}  // namespace

Button* FocusRing::focused() const {
    SceneObject* o = focused_.get();
    return o ? o->component<Button>() : nullptr;
}

void FocusRing::focus(SceneObject* object) {
    // The old button's flag is cleared before focused_ changes, since focused() finds it through
    // that reference; refocusing the same button therefore still ends with the flag set.
    if (Button* old = focused()) old->focused = false;
    focused_ = object;
    if (Button* now = focused()) now->focused = true;
}

// A null object matches nothing, even an entry whose button is gone and whose reference also
// yields null.
const FocusRing::Entry* FocusRing::entryOf(const SceneObject* object) const {
    for (const Entry& e : buttons_)
        if (object && e.object.get() == object) return &e;
    return nullptr;
}

bool FocusRing::refresh(const UiLayer& layer) {
    const auto& elements = layer.elements();
    const UiElement* top = topmost<UiPanel>(elements);
    const bool screen = !top;
    if (screen) top = topmost<UiScreen>(elements);
    if (!top) {
        scope_ = ObjectRef();
        buttons_.clear();
        focus(nullptr);
        return false;
    }
    SceneObject& scope = *top->object;
    buttons_.clear();
    for (const UiElement& e : elements) {
        const auto* b = e.object->component<Button>();
        // Buttons that are not interactable are listed too; step() and move() skip them through
        // usable().
        if (b && b->enabled && isUnder(*e.object, scope))
            buttons_.push_back(
                {ObjectRef(e.object), {e.rect.x + e.rect.z / 2.0f, e.rect.y + e.rect.w / 2.0f}, e.rect.w});
    }
    sortInReadingOrder();
    // Compared before scope_ and onScreen_ are overwritten below, as both still describe the
    // previous refresh.
    const bool sameScope = scope_.get() == &scope;
    // Leaving a screen for a panel over it: remember where the screen's focus was.
    if (!sameScope && onScreen_ && !screen) screenFocus_ = focused_;
    const bool kept = sameScope && usable(focused_.get()) && entryOf(focused_.get());
    scope_ = &scope;
    onScreen_ = screen;
    if (const auto* p = scope.component<UiPanel>(); p && !screen) {
        firstFocus_ = p->firstFocus;
        cancel_ = p->cancelButton;
    } else if (const auto* s = scope.component<UiScreen>()) {
        firstFocus_ = s->firstFocus;
        cancel_ = s->cancelButton;
    }
    if (kept) return true;
    // A screen's remembered focus comes first, then the scope's first focus, each only if usable
    // and listed; otherwise the first usable button in reading order, or none.
    SceneObject* wanted = screen && usable(screenFocus_.get()) && entryOf(screenFocus_.get()) ? screenFocus_.get()
                          : usable(firstFocus_.get()) && entryOf(firstFocus_.get())          ? firstFocus_.get()
                                                                                              : nullptr;
    if (!wanted) {
        auto first = std::find_if(buttons_.begin(), buttons_.end(), [](const Entry& e) { return usable(e.object.get()); });
        wanted = first == buttons_.end() ? nullptr : first->object.get();
    }
    if (screen) screenFocus_ = ObjectRef();
    focus(wanted);
    return true;
}

void FocusRing::sortInReadingOrder() {
    // Rows from the top: a button whose centre lies within half a height of the row's first one joins that row.
    std::stable_sort(buttons_.begin(), buttons_.end(),
                     [](const Entry& a, const Entry& b) { return a.centre.y > b.centre.y; });
    auto rowStart = buttons_.begin();
    while (rowStart != buttons_.end()) {
        // The smaller of the two half heights decides. With a first button at y 100 and height 40,
        // one at y 85 joins if it is 40 high (15 < 20) but starts a new row if it is 20 high (15
        // >= 10).
        const float reach = rowStart->height / 2.0f;
        auto rowEnd = std::find_if(rowStart, buttons_.end(), [&](const Entry& e) {
            return rowStart->centre.y - e.centre.y >= std::min(reach, e.height / 2.0f);
        });
        std::stable_sort(rowStart, rowEnd, [](const Entry& a, const Entry& b) { return a.centre.x < b.centre.x; });
        rowStart = rowEnd;
    }
}

void FocusRing::step(int step) {
    std::vector<SceneObject*> ring;
    for (const auto& e : buttons_)
        if (usable(e.object.get())) ring.push_back(e.object.get());
    if (ring.empty()) return;
    auto at = std::find(ring.begin(), ring.end(), focused_.get());
    const int n = static_cast<int>(ring.size());
    // With nothing focused, step 1 lands on the first button and step -1 on the last: for three
    // buttons the latter gives from = 0, then (-1 % 3 + 3) % 3 = 2. Adding n is needed because %
    // keeps the sign in C++.
    const int from = at == ring.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - ring.begin());
    focus(ring[static_cast<std::size_t>(((from + step) % n + n) % n)]);
}

void FocusRing::move(glm::vec2 direction) {
    const Entry* from = entryOf(focused_.get());
    if (!from) {
        step(1);
        return;
    }
    // The nearest button ahead, a sideways offset counting double, so a straight neighbour beats a diagonal one.
    const Entry* best = nullptr;
    float bestScore = 0.0f;
    for (const Entry& e : buttons_) {
        if (&e == from || !usable(e.object.get())) continue;
        const glm::vec2 d = e.centre - from->centre;
        const float ahead = glm::dot(d, direction);
        if (ahead < 1.0f) continue;
        // The cross product's size is the sideways offset for a unit direction. Going right, a
        // button at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30 = 120, so
        // the first wins.
        const float score = ahead + 2.0f * std::abs(d.x * direction.y - d.y * direction.x);
        if (!best || score < bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    if (best) focus(best->object.get());
    else step(direction.x > 0.0f || direction.y < 0.0f ? 1 : -1);
}

bool FocusRing::pressFocused() {
    Button* b = focused();
    return b && b->press();
}

bool FocusRing::cancel() {
    SceneObject* o = cancel_.get();
    auto* b = o ? o->component<Button>() : nullptr;
    return b && b->press();
}

void FocusRing::clear() {
    focus(nullptr);
    scope_ = ObjectRef();
    onScreen_ = false;
    firstFocus_ = cancel_ = screenFocus_ = ObjectRef();
    buttons_.clear();
}

}  // namespace hb
