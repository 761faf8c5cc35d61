#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// A line of UI text drawn in its object's rectangle, vertically centred.
class Text final : public Component {
    HB_COMPONENT(Text)
public:
    std::string text;
    /// Glyph height in the canvas's reference pixels.
    float fontSize = 32.0f;
    glm::vec3 color{1.0f};
    float alpha = 1.0f;
    /// "left", "center" or "right"; anything else centres.
    std::string alignment = "center";
    /// An instruction that a newer one replaces: this text is not drawn while that one is on screen.
    Ref<Text> givesWayTo;

    /// The player's setting: every text white on a black plate.
    static inline bool highContrast = false;

    static void describe(TypeBuilder<Text>& t);

    /// 0 left, 1 centre, 2 right, as the draw list takes it.
    int alignIndex() const;
};

}  // namespace hb
