#include "approach/WAYYYPOINT.h"

#include <initializer_list>
#include <string>

#include "platform/audio/IndoorArea.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace hb {

HB_REGISTER(WAYYYPOINT);

namespace {

/// Lower bound first, so an image wider than the screen still lands somewhere defined.
float keepWithin(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

/// How far the shown texts stick out past the image: left, right, below, above (0 where they don't).
glm::vec4 overhang(const SceneObject& image, std::initializer_list<const Text*> texts) {
    glm::vec4 out(0.0f);
    const auto own = UiLayout::screenRect(image);
    if (!own) return out;
    for (const Text* text : texts) {
        if (!text || !text->enabled) continue;
        const auto r = UiLayout::screenRect(text->object());
        if (!r) continue;
        out = glm::max(out, glm::vec4(own->x - r->x, r->x + r->z - own->x - own->z, own->y - r->y,
                                      r->y + r->w - own->y - own->w));
    }
    return out;
}

}  // namespace

void WAYYYPOINT::describe(TypeBuilder<WAYYYPOINT>& t) {
    t.field("img", &WAYYYPOINT::img)
        .field("target", &WAYYYPOINT::target)
        .field("meter", &WAYYYPOINT::meter)
        .field("offset", &WAYYYPOINT::offset)
        .field("hideIndoors", &WAYYYPOINT::hideIndoors)
        .field("behindText", &WAYYYPOINT::behindText)
        .field("behindTextFrom", &WAYYYPOINT::behindTextFrom);
}

void WAYYYPOINT::onFrame() {
    Image& image = *img;
    const bool shown = !(hideIndoors && indoors(object().scene(), transform().position()));
    image.enabled = shown;
    meter->enabled = shown;
    Text* behindCaption = behindText.component();
    if (behindCaption) behindCaption->enabled = false;
    if (!shown) return;
    const glm::vec4 rect = image.pixelRect();
    const float halfW = rect.z / 2.0f, halfH = rect.w / 2.0f;
    const int w = Screen::width, h = Screen::height;

    const Camera* camera = Camera::main();
    if (!camera) throw MissingObject("no main camera");
    const glm::vec3 goal = target->transform.position();
    const glm::vec3 projected = camera->worldToScreen(goal + offset);
    float x = projected.x;
    float y = projected.y;

    const glm::vec3 here = transform().position();
    const float distance = glm::distance(goal, here);
    if (glm::dot(goal - here, transform().forward()) < 0.0f) {
        // Behind us the projection mirrors: a target on the screen's left really lies to the right.
        x = x < static_cast<float>(w / 2) ? static_cast<float>(w) - halfW : halfW;
        if (behindCaption) behindCaption->enabled = distance >= behindTextFrom;
    }
    // The metres and the caption hang off the image: they stay on screen with it.
    const glm::vec4 out = overhang(image.object(), {meter.component(), behindCaption});
    x = keepWithin(x, halfW + out.x, static_cast<float>(w) - halfW - out.y);
    y = keepWithin(y, halfH + out.z, static_cast<float>(h) - halfH - out.w);
    image.transform().setPosition({x, y, 0.0f});

    meter->text = std::to_string(static_cast<int>(distance)) + "m";
}

}  // namespace hb
