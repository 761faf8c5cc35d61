#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/TypeBuilder.h"

namespace hb {

class MeshRenderer;

/// Makes its object catch the eye: while it is within `range` of the camera on screen, inside the view's middle and
/// in plain sight (the camera's ray to it meets it first), every MeshRenderer on it and beneath it pulses, glowing and
/// paling towards white (glow alone hardly shows on a saturated colour).
/// Out of sight it looks as the scene made it.
class Glint : public Behaviour {
    HB_COMPONENT(Glint)
public:
    float range = 5.0f;       // m
    float strength = 0.5f;    // the pulse's added glow at its height
    float pulsesPerSecond = 1.2f;
    float viewAngle = 40.0f;  // degrees off the view's centre: about the edge of the picture

    static void describe(TypeBuilder<Glint>& t);
    void onStart() override;
    void onLateFrame() override;
    /// Whether it glints this frame.
    bool glinting() const { return glinting_; }

private:
    bool inPlainSight() const;
    std::vector<MeshRenderer*> parts_;
    std::vector<float> ownGlow_;
    std::vector<glm::vec3> ownColor_;
    float phase_ = 0.0f;
    bool glinting_ = false;
};

}  // namespace hb
