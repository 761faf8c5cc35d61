#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hb {

/// One thing the UI wants drawn this frame, in screen pixels with (0,0) at the top left, back to front.
struct UiDrawItem {
    enum class Kind {
        Quad,         // a rectangle: plain colour, or a named sprite tinted by colour
        Text,         // text in rect, fontPx high, aligned; colour
        CameraImage,  // the named camera texture (Camera::targetTexture) drawn into rect
    };
    Kind kind = Kind::Quad;
    glm::vec4 rect{0.0f};        // x, y, width, height
    glm::vec4 color{1.0f};       // rgba 0..1
    std::string sprite;          // Quad: sprite name ("Hand", "Hooter0"...), empty for a plain rectangle
    std::string text;            // Text
    float fontPx = 24.0f;        // Text
    int align = 1;               // Text: 0 left, 1 centre, 2 right (vertically centred)
    std::string texture;         // CameraImage
    float rotationDegrees = 0.0f;  // about the rect's centre, clockwise on screen
    bool circleMask = false;     // clip to the circle inscribed in rect (minimap)
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace hb
