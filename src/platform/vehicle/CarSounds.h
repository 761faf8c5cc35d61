#pragma once
#include <glm/vec3.hpp>

#include "platform/audio/DrivenVoice.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

class CarController;

/// The car as the player hears it, from where it is: the engine by its revs and load (idling, climbing through the
/// gears with the throttle, falling back when released), the tyres on the road by speed, a skid when braking hard,
/// a thump when it hits something. Needs the object's CarController; game time.
class CarSounds : public Behaviour {
    HB_COMPONENT(CarSounds)
public:
    /// 0..1: the engine at full load; the rest follow from it.
    float volume = 0.4f;

    CarSounds();
    static void describe(TypeBuilder<CarSounds>& t);
    void onLateFrame() override;

    /// 0 idle .. 1 the top of a gear, as the engine stands now.
    float revs() const { return revs_; }
    /// 0 coasting .. 1 full throttle.
    float load() const { return load_; }

private:
    void start();
    /// The revs the gearbox would hold at this speed and throttle.
    static float revsFor(float speed, float throttle);

    DrivenVoice idle_;
    DrivenVoice pull_;
    DrivenVoice tyres_;
    DrivenVoice skid_;
    float revs_ = 0.0f;
    float load_ = 0.0f;
    float lastSpeed_ = 0.0f;
    glm::vec3 lastPlace_{0.0f};
    float skidding_ = 0.0f;
    double lastThump_ = -10.0;
};

}  // namespace hb
