#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

class Image;

/// Puts a car that can't go on back on the road: fallen below the ground, upside down or on its side, stuck against
/// something with the throttle held, or come to rest off the road. The screen fades to black, the car stands at the
/// nearest point of the nearest `roads` strip, in a lane clear of the kerb, facing along the road the way it was going,
/// and the screen fades back. `Reset` (the driving UI's button) does it at once. Each road strip is an object whose
/// world matrix maps the unit box onto the road's surface (the scale gives its length and width).
/// Counts game time, so a paused car waits. Only while the car's CarController is enabled.
class CarRecovery : public Behaviour {
    HB_COMPONENT(CarRecovery)
public:
    std::vector<ObjectRef> roads;
    ObjectRef fade;                  // a full-screen Image whose alpha is the fade
    float tippedSeconds = 1.5f;      // on its side or roof this long
    float stuckSeconds = 3.0f;       // throttle held, barely moving, this long
    float offRoadSeconds = 4.0f;     // at rest this far off the road this long
    float offRoadDistance = 3.0f;    // m beyond a road's edge
    float fallenBelow = -3.0f;       // m: under the ground at once
    float fadeSeconds = 0.3f;        // each way
    float laneMargin = 3.5f;         // m the car's middle keeps from a road's side edges
    float endMargin = 4.0f;          // m from a road's ends

    static void describe(TypeBuilder<CarRecovery>& t);
    void onFrame() override;
    /// Starts the fade and the put-back now (the reset button).
    void Reset();

    /// Whether a fade is under way.
    bool recovering() const { return phase_ != Phase::None; }
    /// Where the car would be put back now, and facing which way (a unit vector along the road); false without roads.
    bool placeOnRoad(glm::vec3& position, glm::vec3& heading) const;
    /// Metres from the car to the nearest road's surface seen from above (0 on it); a large number without roads.
    float distanceFromRoad() const;

private:
    enum class Phase { None, Out, In };
    bool needsHelp(float dt);
    void putBack();
    void showFade(float alpha);

    Phase phase_ = Phase::None;
    float fadeTime_ = 0.0f;
    float tipped_ = 0.0f;
    float stuck_ = 0.0f;
    float offRoad_ = 0.0f;
};

}  // namespace hb
