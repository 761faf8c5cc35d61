#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// A UI picture: a named sprite (or a plain rectangle, or a camera's texture) filling its object's rectangle.
class Image final : public Component {
    HB_COMPONENT(Image)
public:
    /// Sprite name ("Hand", "Hooter0"); empty draws a plain rectangle of `color`.
    std::string sprite;
    glm::vec3 color{1.0f};
    float alpha = 1.0f;
    /// Takes pointer presses (and blocks those to anything beneath it).
    bool raycastTarget = true;
    /// Fits the sprite inside the rectangle keeping its width:height (see SpriteAspect).
    bool preserveAspect = false;
    /// Clips to the circle inscribed in the rectangle (the minimap).
    bool circleMask = false;
    /// Shows this camera render texture (Camera::targetTexture) instead of the sprite.
    std::string cameraTexture;

    static void describe(TypeBuilder<Image>& t);

    /// The object's rectangle in whole screen pixels: x, y of the bottom-left corner from the screen's bottom left,
    /// width, height. All zero when the object is under no canvas.
    glm::vec4 pixelRect() const;
};

}  // namespace hb
