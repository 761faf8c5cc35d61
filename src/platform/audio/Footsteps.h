#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/TypeBuilder.h"

namespace hb {

class Animator;

/// The steps of a figure on foot, heard from its feet: one sound a foot fall, by what is under the foot (a rug's
/// StepSurface, else the floor's material; snow out of doors where the scene's Ambience says it lies) and by pace (a run is louder). With a
/// character Animator on the object the steps fall with its gait, two a cycle, as the feet come down; else one every
/// `stepLength` metres covered on the ground. Game time: nothing steps while the game stands still.
class Footsteps : public Behaviour {
    HB_COMPONENT(Footsteps)
public:
    /// Metres a walking step covers when no gait is followed; a running step is half as long again.
    float stepLength = 0.75f;
    /// Metres a second from which the figure runs.
    float runSpeed = 3.5f;
    /// 0..1 at a run; a walking step is softer.
    float volume = 0.6f;
    /// Metres: full level up to minDistance, gone at maxDistance.
    float minDistance = 2.0f;
    float maxDistance = 25.0f;
    /// With sound captions on, said at each step while the figure is within captionDistance metres of the main camera
    /// and out of its sight (off screen or behind something solid), from where the feet are: "" says nothing.
    std::string caption;
    float captionDistance = 15.0f;

    static void describe(TypeBuilder<Footsteps>& t);
    void onLateFrame() override;

    /// Steps taken since the figure appeared.
    int steps() const { return steps_; }

private:
    /// Whether a foot came down this frame.
    bool footDown(const Animator* gait, float covered, bool running);
    void step(bool running);
    void captionIfUnseen(const glm::vec3& feet) const;

    glm::vec3 last_{0.0f};
    bool tracked_ = false;
    float covered_ = 0.0f;  // metres since the last step
    float phase_ = 0.0f;    // the gait's phase last frame
    int steps_ = 0;
};

}  // namespace hb
