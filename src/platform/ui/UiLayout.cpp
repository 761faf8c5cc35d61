/*
 * Turns anchors, offsets and scale into pixel rectangles, one parent-to-child step at a time. That
 * step is place, which needs the parent's finished rectangle, so layout has to run from the canvas
 * downwards. For a single object, screenRect climbs to the outermost canvas and then repeats the
 * step back down. Nothing is cached: each call reads the components and screen size as they are
 * now.
 */
#include "platform/ui/UiLayout.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExactComponent.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace hb {
glm::vec4 UiLayout::screen() {
    return {0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

const Canvas* UiLayout::rootCanvas(const SceneObject& object) {
    const Canvas* root = nullptr;
    // Climbs on past the first canvas found, so a nested canvas gives way to the one above it.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* c = exactComponent<Canvas>(*o)) root = c;
    return root;
}

std::optional<float> UiLayout::fillOf(const SceneObject& object) {
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        if (const auto* s = exactComponent<Slider>(*o); s && s->fillRect.get() == &object) return s->normalizedValue();
    return std::nullopt;
}

glm::vec4 UiLayout::place(const SceneObject& object, const glm::vec4& parent, float scale, std::optional<float> fill) {
    const auto* r = exactComponent<UiRect>(object);
    if (!r) return parent;
    const glm::vec2 pivot(r->pivot);
    const glm::vec2 size0(parent.z, parent.w);
    const glm::vec2 origin(parent.x, parent.y);
    glm::vec2 aMin(r->anchorMin), aMax(r->anchorMax);
    // Only the right anchor moves, so the fill grows from its left edge: anchors 0 and 1 at fill
    // 0.25 in a 200 px wide parent span 50 px.
    if (fill) aMax.x = aMin.x + (aMax.x - aMin.x) * *fill;

    glm::vec2 size, pivotAt;
    if (r->followTransform) {
        size = glm::vec2(r->sizeDelta) * scale;
        pivotAt = glm::vec2(object.transform.position());
    } else {
        const glm::vec2 lo = origin + aMin * size0, hi = origin + aMax * size0;
        size = (hi - lo) + glm::vec2(r->sizeDelta) * scale;
        pivotAt = lo + (hi - lo) * pivot + glm::vec2(r->anchoredPosition) * scale;
    }
    // Must come before the corner is worked out, so the pivot stays put: 100 px wide with pivot
    // 0.5 at x 300, scaled by 2, runs from 200 to 400.
    if (object.transform.localScale() != glm::vec3(1.0f)) size *= glm::vec2(object.transform.localScale());
    const glm::vec2 corner = pivotAt - size * pivot;
    const glm::vec4 placed{corner.x, corner.y, size.x, size.y};
    // A canvas's own elements keep clear of the banners' corners; what is on them moves with them.
    const SceneObject* holder = object.parent();
    if (!holder || !exactComponent<Canvas>(*holder)) return placed;
    const bool pinned = !r->followTransform && aMin == aMax;
    return SafeArea::keepClear(placed, pinned ? &aMin : nullptr);
}

std::optional<glm::vec4> UiLayout::screenRect(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    const SceneObject* top = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (exactComponent<Canvas>(*o)) top = o;
    }
    if (!top) return std::nullopt;
    const float scale = exactComponent<Canvas>(*top)->layoutScale(static_cast<float>(Screen::width),
                                                                  static_cast<float>(Screen::height));
    glm::vec4 rect = screen();
    // Down from the canvas (whose own rectangle is the screen) to the object.
    auto it = chain.rbegin();
    while (*it != top) ++it;
    // Starts one below the canvas, and each result becomes the parent rectangle of the next
    // object.
    for (++it; it != chain.rend(); ++it) rect = place(**it, rect, scale, fillOf(**it));
    return rect;
}

bool UiLayout::visible(const SceneObject& object) {
    if (!object.activeInScene() || object.destroyed()) return false;
    bool underCanvas = false;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* c = exactComponent<Canvas>(*o)) {
            // One disabled canvas hides the object even when a nearer one is enabled, so the climb
            // goes on to the root.
            if (!c->enabled) return false;
            underCanvas = true;
        }
    return underCanvas;
}

}  // namespace hb
