#include "platform/audio/Footsteps.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/animation/Animator.h"
#include "platform/audio/Ambience.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/FloorSound.h"
#include "platform/audio/IndoorArea.h"
#include "platform/audio/SolidRay.h"
#include "platform/audio/StepSurface.h"
#include "platform/audio/SynthClip.h"
#include "platform/core/Camera.h"
#include "platform/core/Captions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace hb {
namespace {

// A jump further than this in one frame is a teleport, not a walk.
constexpr float kTeleport = 2.0f;

/// Whether the gait's phase passed `mark` going from `from` to `to` (it wraps at 1).
bool passed(float from, float to, float mark) {
    if (to >= from) return from < mark && mark <= to;
    return from < mark || mark <= to;
}

}  // namespace

void Footsteps::describe(TypeBuilder<Footsteps>& t) {
    t.field("stepLength", &Footsteps::stepLength)
        .field("runSpeed", &Footsteps::runSpeed)
        .field("volume", &Footsteps::volume)
        .field("minDistance", &Footsteps::minDistance)
        .field("maxDistance", &Footsteps::maxDistance)
        .field("caption", &Footsteps::caption)
        .field("captionDistance", &Footsteps::captionDistance);
}

void Footsteps::onLateFrame() {
    const glm::vec3 at = transform().position();
    const float dt = Time::frameTime;
    float covered = tracked_ ? glm::length(glm::vec2(at.x - last_.x, at.z - last_.z)) : 0.0f;
    last_ = at;
    tracked_ = true;
    if (dt <= 0.0f || covered > kTeleport) return;
    const auto* gait = object().component<Animator>();
    if (gait && gait->controller != "character") gait = nullptr;
    const bool running = gait ? gait->currentState() == "Running" : covered / dt > runSpeed;
    if (footDown(gait, covered, running)) step(running);
}

bool Footsteps::footDown(const Animator* gait, float covered, bool running) {
    if (gait) {
        const float from = phase_;
        phase_ = gait->gaitPhase();
        return gait->striding() && (passed(from, phase_, 0.25f) || passed(from, phase_, 0.75f));
    }
    covered_ += covered;
    const float length = stepLength * (running ? 1.5f : 1.0f);
    if (covered_ < length) return false;
    covered_ = std::fmod(covered_, length);
    return true;
}

void Footsteps::step(bool running) {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    const glm::vec3 feet = transform().position();
    // Only a foot on the ground sounds: a figure in the air, falling, makes no step.
    const auto ground = castPast(feet + glm::vec3(0.0f, 0.4f, 0.0f), {0.0f, -1.0f, 0.0f}, 0.8f, &object());
    if (!ground) return;
    std::string_view floor = ground->collider ? floorOf(ground->collider->object()) : "";
    if (const auto cover = stepSurfaceAt(object().scene(), feet)) floor = *cover;
    if (floor.empty()) floor = "pavement";
    const Ambience* place = object().scene().findFirst<Ambience>();
    if (place && place->weather == "snow" && !indoors(object().scene(), feet + glm::vec3(0.0f, 0.5f, 0.0f))) floor = "snow";
    ++steps_;
    VoiceStart start;
    start.shape.gain = volume * (running ? 1.0f : 0.65f);
    // No two steps quite alike.
    start.shape.pitch = 0.92f + 0.16f * synth::scatter(steps_);
    audio->playAt(stepClipFor(floor), feet + glm::vec3(0.0f, 0.1f, 0.0f), {minDistance, maxDistance}, start,
                  object().name(), &object());
    captionIfUnseen(feet);
}

void Footsteps::captionIfUnseen(const glm::vec3& feet) const {
    if (caption.empty() || !Captions::shown) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    // The middle of the figure: feet at a kerb's edge are hidden while the rest of him is in plain view.
    const glm::vec3 body = feet + glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 toBody = body - eye;
    const float distance = glm::length(toBody);
    if (distance > captionDistance) return;
    // The ray passes through the camera's own holder (the player walking, the car) as well as the figure.
    const SceneObject* holder = &camera->object();
    while (holder->parent()) holder = holder->parent();
    const bool inSight = camera->sees(body) &&
                         (distance < 1e-3f || !castPast(eye, toBody / distance, distance, &object(), holder));
    if (!inSight) Captions::say(caption, feet);
}

HB_REGISTER(Footsteps);

}  // namespace hb
