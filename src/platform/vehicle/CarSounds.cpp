#include "platform/vehicle/CarSounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "platform/vehicle/CarController.h"

namespace hb {
namespace {

// The top speed of each gear, m/s; reverse is first gear backwards.
constexpr std::array<float, 5> kGearTops{5.0f, 9.5f, 14.0f, 18.5f, 23.0f};
// Heard from further off than a step: a car in the street carries.
constexpr Rolloff kCarRolloff{4.0f, 70.0f};
// A change of speed faster than braking can make, in m/s within a frame: the car hit something.
constexpr float kImpact = 2.5f;
// Further than this in one frame the car was moved, not driven.
constexpr float kTeleport = 3.0f;

VoiceStart loop() {
    VoiceStart s;
    s.loop = true;
    s.shape.gain = 0.0f;
    return s;
}

float towards(float now, float want, float seconds, float dt) { return now + (want - now) * (1.0f - std::exp(-dt / seconds)); }

}  // namespace

CarSounds::CarSounds() : idle_(this), pull_(this), tyres_(this), skid_(this) {}

void CarSounds::describe(TypeBuilder<CarSounds>& t) { t.field("volume", &CarSounds::volume); }

void CarSounds::start() {
    idle_.start("engine", loop());
    pull_.start("engine_load", loop());
    tyres_.start("tyres", loop());
    skid_.start("skid", loop());
}

float CarSounds::revsFor(float speed, float throttle) {
    const float s = std::abs(speed);
    float low = 0.0f;
    for (float top : kGearTops) {
        if (s <= top) {
            // Low in each gear after a change up, high before the next; off the throttle the engine drops back
            // towards its idle, and a car barely rolling is at idle.
            const float inGear = 0.3f + 0.7f * (s - low) / (top - low);
            const float rolling = std::clamp((s - 0.3f) / 1.2f, 0.0f, 1.0f);
            const float pull = 0.35f + 0.65f * std::abs(throttle);
            return std::max(inGear * rolling * pull, 0.45f * std::abs(throttle));
        }
        low = top;
    }
    return 1.0f;
}

void CarSounds::onLateFrame() {
    const auto* car = object().component<CarController>();
    AudioSystem* audio = AudioSystem::current();
    const float dt = Time::frameTime;
    if (!car || !audio || dt <= 0.0f) return;
    if (!idle_.started()) start();

    const float speed = car->forwardSpeed();
    const float throttle = car->enabled ? std::clamp(Intents::drive().throttle, -1.0f, 1.0f) : 0.0f;
    // The revs climb quicker than they fall, as an engine's do.
    const float wantRevs = revsFor(speed, throttle);
    revs_ = towards(revs_, wantRevs, wantRevs > revs_ ? 0.25f : 0.6f, dt);
    load_ = towards(load_, std::abs(throttle), 0.15f, dt);
    const float grip = static_cast<float>(car->wheelsOnGround()) / 4.0f;
    const bool hardBrake = car->braking() && std::abs(speed) > 4.0f && grip > 0.0f;
    skidding_ = towards(skidding_, hardBrake ? 1.0f : 0.0f, 0.08f, dt);

    const VoiceShape here = audio->shapeAt(transform().position(), kCarRolloff, &object());
    const auto shaped = [&](float gain, float pitch) {
        VoiceShape s = here;
        s.gain *= volume * gain;
        s.pitch = pitch;
        return s;
    };
    const float pitch = 1.0f + 1.6f * revs_;
    idle_.shape(shaped(0.8f * (1.0f - 0.6f * load_), pitch));
    pull_.shape(shaped(load_ * (0.5f + 0.5f * revs_), pitch));
    const float rolling = std::min(1.0f, std::abs(speed) / 15.0f) * grip;
    tyres_.shape(shaped(0.6f * rolling, 0.8f + 0.5f * rolling));
    skid_.shape(shaped(0.7f * skidding_ * std::min(1.0f, std::abs(speed) / 10.0f), 1.0f));

    const float jolt = std::abs(speed - lastSpeed_);
    lastSpeed_ = speed;
    // A car put back on the road stops at once too, but hits nothing.
    const glm::vec3 at = transform().position();
    // Its stop shows a step later: the same quiet spell as after a thump.
    if (glm::distance(at, lastPlace_) > kTeleport) lastThump_ = Time::time;
    lastPlace_ = at;
    if (jolt > kImpact && Time::time - lastThump_ > 0.4) {
        lastThump_ = Time::time;
        VoiceStart hit;
        hit.shape.gain = volume * std::min(1.0f, jolt / 8.0f) * 2.0f;
        audio->playAt("car_thump", transform().position(), kCarRolloff, hit, object().name(), &object());
    }
}

HB_REGISTER(CarSounds);

}  // namespace hb
