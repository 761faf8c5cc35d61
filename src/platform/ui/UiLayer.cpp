#include "platform/ui/UiLayer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExactComponent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteAspect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchControl.h"
#include "platform/ui/UiLayout.h"

namespace hb {
namespace {

/// A slider above the walk's position: its fill object and how full it is.
struct Fill {
    const SceneObject* object;
    float fraction;
};

// Adds the object and then its children, depth first. Returning early drops the whole subtree, so
// nothing beneath a hidden object is drawn or hit. `scale` is a copy, so a change here reaches the
// descendants but not the siblings.
void walk(SceneObject& o, const glm::vec4& parent, float scale, std::vector<Fill>& fills, std::vector<UiElement>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (const auto* c = exactComponent<Canvas>(o); c && !c->enabled) return;
    if (const auto* t = exactComponent<TouchControl>(o); t && t->enabled && !TouchControl::inUse) {
        if (!t->compact) return;
        // Smaller and nearer its anchor: position and size shrink together, and so does everything on it.
        scale *= t->compactScale;
    }
    // Sliders are stacked outermost first and the loop does not stop at a match, so the nearest
    // slider above wins, as in UiLayout::fillOf.
    std::optional<float> fill;
    for (const Fill& f : fills)
        if (f.object == &o) fill = f.fraction;
    const glm::vec4 rect = UiLayout::place(o, parent, scale, fill);
    out.push_back({&o, rect, scale});
    const auto* slider = exactComponent<Slider>(o);
    if (slider) fills.push_back({slider->fillRect.get(), slider->normalizedValue()});
    for (SceneObject* child : o.children()) walk(*child, rect, scale, fills, out);
    // Pushed and popped around the children, so a slider's fill applies only to objects beneath
    // it.
    if (slider) fills.pop_back();
}

// The left and bottom edges count as inside, the right and top ones do not, so a point on the
// border of two touching rectangles hits just one.
bool contains(const glm::vec4& r, const glm::vec2& p) {
    return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w;
}

/// From the layout's bottom-left pixels to the draw list's top-left ones.
glm::vec4 flip(const glm::vec4& r) { return {r.x, static_cast<float>(Screen::height) - r.y - r.w, r.z, r.w}; }

// Shrinks one side and centres the result. For aspect 1, a 200x100 rectangle becomes 100x100,
// moved 50 to the right; for aspect 2, a 100x200 one becomes 100x50, moved 75 up.
glm::vec4 fitAspect(const glm::vec4& r, float aspect) {
    if (aspect <= 0.0f || r.w <= 0.0f) return r;
    if (r.z / r.w > aspect) {
        const float w = r.w * aspect;
        return {r.x + (r.z - w) * 0.5f, r.y, w, r.w};
    }
    const float h = r.z / aspect;
    return {r.x, r.y + (r.w - h) * 0.5f, r.z, h};
}

void drawImage(const SceneObject& o, const Image& img, const glm::vec4& rect, UiDrawList& out) {
    UiDrawItem item;
    item.rect = flip(rect);
    item.color = {img.color, img.alpha};
    item.circleMask = img.circleMask;
    // Unturned objects skip the Euler conversion. The sign flips because the draw list counts
    // clockwise while a positive z angle turns counter-clockwise.
    if (o.transform.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        item.rotationDegrees = -o.transform.localEulerDegrees().z;
    if (!img.cameraTexture.empty()) {
        item.kind = UiDrawItem::Kind::CameraImage;
        item.texture = img.cameraTexture;
    } else {
        item.sprite = img.sprite;
        // The button's state sprite must be chosen before the aspect is looked up below, since
        // that sprite may have a different ratio from the image's own.
        if (const auto* b = exactComponent<Button>(o); b && b->enabled) {
            item.color *= b->tint();
            item.sprite = b->spriteOver(img.sprite);
        }
        if (img.preserveAspect && !item.sprite.empty())
            item.rect = flip(fitAspect(rect, SpriteAspect::get(item.sprite)));
    }
    out.push_back(std::move(item));
}

/// High contrast: a black plate behind the words, about as wide as they run.
void drawTextPlate(const UiDrawItem& words, UiDrawList& out) {
    const glm::vec4& r = words.rect;
    const float width = std::min(r.z, words.fontPx * (0.56f * static_cast<float>(words.text.size()) + 0.6f));
    const float height = std::min(r.w, words.fontPx * 1.35f);
    const float x = words.align == 0 ? r.x : words.align == 2 ? r.x + r.z - width : r.x + (r.z - width) * 0.5f;
    UiDrawItem plate;
    plate.rect = {x, r.y + (r.w - height) * 0.5f, width, height};
    plate.color = {0.0f, 0.0f, 0.0f, 0.85f * words.color.w};
    out.push_back(plate);
}

void drawText(const Text& text, const glm::vec4& rect, float scale, UiDrawList& out) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = flip(rect);
    // High contrast: white words on a black plate, whatever colour the layout gave them.
    item.color = Text::highContrast ? glm::vec4(1.0f, 1.0f, 1.0f, text.alpha) : glm::vec4(text.color, text.alpha);
    item.text = text.text;
    item.fontPx = text.fontSize * scale;
    item.align = text.alignIndex();
    if (Text::highContrast && !item.text.empty() && text.alpha > 0.0f) drawTextPlate(item, out);
    out.push_back(std::move(item));
}

/// A thin frame round the focused button, so keyboard and gamepad players see where they are.
void drawFocus(const glm::vec4& rect, UiDrawList& out) {
    // Three screen pixels at any canvas scale. The frame lies outside the rectangle; the top and
    // bottom strips are 2 * t wider and cover the corners, so the side strips need only the
    // rectangle's height.
    const float t = 3.0f;
    const glm::vec4 r = flip(rect);
    for (const glm::vec4& edge : {glm::vec4(r.x - t, r.y - t, r.z + 2 * t, t), glm::vec4(r.x - t, r.y + r.w, r.z + 2 * t, t),
                                  glm::vec4(r.x - t, r.y, t, r.w), glm::vec4(r.x + r.z, r.y, t, r.w)}) {
        UiDrawItem item;
        item.rect = edge;
        item.color = {1.0f, 0.85f, 0.2f, 1.0f};
        out.push_back(std::move(item));
    }
}

// An object counts as being under itself, so the tile is dimmed along with its children, and the
// badge is spared along with its own.
bool isUnder(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

/// Tiles whose lock badge shows look dimmed, all but the badge itself.
void dimLockedTiles(std::vector<UiElement>& elements) {
    // Only collected elements are searched, so a badge that is inactive or hidden dims nothing.
    for (const UiElement& badge : elements) {
        const auto* d = exactComponent<DimsTile>(*badge.object);
        const auto* img = exactComponent<Image>(*badge.object);
        const SceneObject* tile = d ? d->Tile.get() : nullptr;
        if (!tile || !d->enabled || !img || !img->enabled) continue;
        // The factor is assigned, not multiplied: where two badges cover the same element, the
        // later one in draw order decides.
        for (UiElement& e : elements)
            if (isUnder(*e.object, *tile) && !isUnder(*e.object, *badge.object)) e.dim = d->dim;
    }
}

/// A key's name short enough for a badge the size of a letter or three.
std::string badgeName(std::string key) {
    static const std::pair<std::string_view, std::string_view> kShort[] = {
        {"Escape", "Esc"}, {"Return", "Enter"}, {"Backspace", "Bksp"}, {"Left Shift", "Shift"},
        {"Right Shift", "Shift"}, {"Left Ctrl", "Ctrl"}, {"Right Ctrl", "Ctrl"}, {"Left Alt", "Alt"}, {"Right Alt", "Alt"}};
    for (const auto& [name, shown] : kShort)
        if (key == name) return std::string(shown);
    return key;
}

/// The key that presses a button, in a small dark badge at its top left corner.
void drawKeyBadge(const SceneObject& o, const glm::vec4& rect, float scale, UiDrawList& out) {
    const std::string key = badgeName(ActionKeys::keyFor(o.name()));
    if (key.empty()) return;
    const float h = 60.0f * scale;
    const float w = std::max(h, h * 0.5f * static_cast<float>(key.size()) + h * 0.4f);
    const glm::vec4 r = flip({rect.x - h * 0.25f, rect.y + rect.w - h * 0.75f, w, h});
    UiDrawItem back;
    back.rect = r;
    back.sprite = "Panel";
    back.color = {0.05f, 0.05f, 0.08f, 0.85f};
    out.push_back(back);
    UiDrawItem text;
    text.kind = UiDrawItem::Kind::Text;
    text.rect = r;
    text.text = key;
    text.fontPx = h * 0.7f;
    text.color = {1.0f, 0.85f, 0.3f, 1.0f};
    out.push_back(std::move(text));
}

/// The size of the key badge on `o` against a full-size button's: compact touch controls and buttons marked for it
/// carry one while the player is not on touch (0: none). A compact control's layout scale is already shrunk.
float keyBadgeScale(const SceneObject& o) {
    if (TouchControl::inUse) return 0.0f;
    if (const auto* t = exactComponent<TouchControl>(o); t && t->enabled && t->compact) return 1.0f;
    const auto* b = exactComponent<KeyBadge>(o);
    return b && b->enabled ? b->scale : 0.0f;
}

/// How far the canvas's content reaches outside the screen, in pixels, laid out at `scale`.
float overflow(SceneObject& canvas, const glm::vec4& screen, float scale) {
    std::vector<UiElement> elements;
    std::vector<Fill> fills;
    for (SceneObject* child : canvas.children()) walk(*child, screen, scale, fills, elements);
    float most = 0.0f;
    for (const UiElement& e : elements) {
        const glm::vec4& r = e.rect;
        most = std::max({most, screen.x - r.x, r.x + r.z - screen.x - screen.z, screen.y - r.y,
                         r.y + r.w - screen.y - screen.w});
    }
    return most;
}

/// The player's UI scale, held back as far as needed for the canvas's content to reach no further out of the screen
/// than it does at the base scale (a big panel at 150 % is as big as still fits).
float fittingScale(SceneObject& canvas, const Canvas& c, const glm::vec4& screen) {
    const float base = c.baseScale(screen.z, screen.w);
    const float wanted = c.scaleFactor(screen.z, screen.w);
    if (wanted <= base) return wanted;
    const float allowed = overflow(canvas, screen, base) + 1.0f;
    if (overflow(canvas, screen, wanted) <= allowed) return wanted;
    float fits = base, fails = wanted;
    for (int i = 0; i < 6; ++i) {
        const float mid = 0.5f * (fits + fails);
        (overflow(canvas, screen, mid) <= allowed ? fits : fails) = mid;
    }
    return fits;
}

}  // namespace

UiLayer UiLayer::collect(const Scene& scene) {
    struct Root {
        SceneObject* object;
        const Canvas* canvas;
    };
    std::vector<Root> roots;
    for (const auto& o : scene.objects()) {
        const auto* c = exactComponent<Canvas>(*o);
        if (c && UiLayout::rootCanvas(*o) == c && o->activeInScene() && !o->destroyed()) roots.push_back({o.get(), c});
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Root& a, const Root& b) { return a.canvas->sortOrder < b.canvas->sortOrder; });
    UiLayer layer;
    const glm::vec4 screen = UiLayout::screen();
    for (const Root& r : roots) {
        if (!r.canvas->enabled) continue;
        const float scale = fittingScale(*r.object, *r.canvas, screen);
        r.canvas->shownScale = scale;
        // The canvas's own rectangle is the whole screen.
        layer.elements_.push_back({r.object, screen, scale});
        std::vector<Fill> fills;
        for (SceneObject* child : r.object->children()) walk(*child, screen, scale, fills, layer.elements_);
    }
    dimLockedTiles(layer.elements_);
    return layer;
}

SceneObject* UiLayer::hitTest(const glm::vec2& point) const {
    // Backwards, so the first match is the one painted last. Alpha is not looked at: a fully
    // transparent raycast target still takes the press.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const auto* img = exactComponent<Image>(*it->object);
        if (img && img->enabled && img->raycastTarget && contains(it->rect, point)) return it->object;
    }
    return nullptr;
}

const glm::vec4* UiLayer::rectOf(const SceneObject& object) const {
    for (const UiElement& e : elements_)
        if (e.object == &object) return &e.rect;
    return nullptr;
}

bool UiLayer::replaced(const Text& text) const {
    const Text* newer = text.givesWayTo.component();
    return newer && newer != &text && newer->enabled && !newer->text.empty() && rectOf(newer->object());
}

void UiLayer::draw(UiDrawList& out) const {
    for (const UiElement& e : elements_) {
        const SceneObject& o = *e.object;
        const std::size_t first = out.size();
        if (const auto* img = exactComponent<Image>(o); img && img->enabled) drawImage(o, *img, e.rect, out);
        if (const auto* text = exactComponent<Text>(o); text && text->enabled && !replaced(*text))
            drawText(*text, e.rect, e.scale, out);
        for (std::size_t i = first; i < out.size(); ++i) out[i].color *= glm::vec4(glm::vec3(e.dim), 1.0f);
        if (const auto* b = exactComponent<Button>(o); b && b->enabled && b->focused) drawFocus(e.rect, out);
        if (const float badge = keyBadgeScale(o); badge > 0.0f) drawKeyBadge(o, e.rect, e.scale * badge, out);
    }
}

}  // namespace hb
