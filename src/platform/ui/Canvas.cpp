/*
 * Works out how many screen pixels one reference pixel takes from the window and reference sizes,
 * then multiplies in the player's scale.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace hb {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceWidth", &Canvas::referenceWidth)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("expand", &Canvas::expand)
        .field("sortOrder", &Canvas::sortOrder);
}

float Canvas::baseScale(float width, float height) const {
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceWidth <= 0.0f || referenceHeight <= 0.0f || width <= 0.0f || height <= 0.0f) return 1.0f;
    if (expand) return std::min(width / referenceWidth, height / referenceHeight);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(width / referenceWidth);
    const float logH = std::log2(height / referenceHeight);
    // A 3840 x 1080 window on a 1920 x 1080 reference has logs 1 and 0; halfway gives 2^0.5, about
    // 1.41.
    return std::exp2(logW * (1.0f - m) + logH * m);
}

float Canvas::scaleFactor(float width, float height) const { return baseScale(width, height) * playerScale; }

HB_REGISTER(Canvas);

}  // namespace hb
