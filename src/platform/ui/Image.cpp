/*
 * Lists the picture's fields for its type record and turns its laid-out rectangle into whole
 * pixels.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiLayout.h"

namespace hb {

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("alpha", &Image::alpha)
        .field("raycastTarget", &Image::raycastTarget)
        .field("preserveAspect", &Image::preserveAspect)
        .field("circleMask", &Image::circleMask)
        .field("cameraTexture", &Image::cameraTexture);
}

glm::vec4 Image::pixelRect() const {
    const auto rect = UiLayout::screenRect(object());
    if (!rect) return glm::vec4(0.0f);
    // Edges round to pixels, so neighbours that touch keep touching.
    const float x0 = std::round(rect->x), y0 = std::round(rect->y);
    // The far edges are rounded, not the size: x 10.4 with width 20.2 ends at 30.6, so it spans 10
    // to 31 and is 21 wide, where rounding the width would give 20.
    const float x1 = std::round(rect->x + rect->z), y1 = std::round(rect->y + rect->w);
    return {x0, y0, x1 - x0, y1 - y0};
}

HB_REGISTER(Image);

}  // namespace hb
