#pragma once
#include <glm/glm.hpp>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

class Image;
class Text;

/// The waypoint marker: pins `img` to where `target` shows on the main camera's screen, keeps it wholly on screen,
/// sends it to a side edge when the target lies behind the carrying object, and writes the whole metres left to
/// `meter` ("12m"). The texts hanging under or over the image (the metres, the behind caption) are kept on screen
/// with it. The image wants a UiRect that follows its transform, pivot at its centre.
class WAYYYPOINT : public Behaviour {
    HB_COMPONENT(WAYYYPOINT)
public:
    Ref<Image> img;
    ObjectRef target;
    Ref<Text> meter;
    /// World metres added to the target for the on-screen place only (lifts the marker over a roof).
    glm::vec3 offset{0.0f};
    /// Hides the marker and its metres while the carrying object stands indoors: inside the house, the way in is
    /// found, and a pin on the door behind the player only sends him back out.
    bool hideIndoors = false;
    /// Optional: a caption shown with the metres while the target lies behind, so a marker held at a side edge does
    /// not read as "to that side".
    Ref<Text> behindText;
    /// Metres within which the caption stays off: standing on the target, "behind you" would send the player away.
    float behindTextFrom = 4.0f;

    static void describe(TypeBuilder<WAYYYPOINT>& t);
    /// Places the marker and writes the distance, or hides both indoors (with `hideIndoors`). Ends early (logged)
    /// without a main camera.
    void onFrame() override;
};

}  // namespace hb
