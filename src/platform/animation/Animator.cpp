/*
 * Poses doors and walking figures by formula. capture() stores the rest pose once, on the first
 * play() or advance(), and poses are worked out from that rest, so errors do not add up over
 * frames. play() sets the state; a door also changes state by itself, from its bools and at the
 * end of a swing, and poseDoor() then turns it. For a figure the state picks the gait,
 * advanceGait() swings the limbs and figureTurn() lets the visible parts lag behind the object's
 * heading.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace hb {

HB_REGISTER(Animator);

namespace {
const std::string kClosed = "Closed", kOpening = "Opening", kOpen = "Open", kClosing = "Closing";
const std::string kIdle = "Idle", kWalking = "Walking", kRunning = "Running";
const std::string kNone;

struct Gait {
    float cyclesPerSecond;
    float legDegrees;
    float armDegrees;
    float bob;  // metres
};
constexpr Gait kWalkGait{1.7f, 25.0f, 18.0f, 0.03f};
constexpr Gait kRunGait{2.6f, 45.0f, 40.0f, 0.07f};

SceneObject* findDescendant(SceneObject& root, std::string_view name) {
    for (SceneObject* c : root.children()) {
        if (c->name() == name) return c;
        if (SceneObject* d = findDescendant(*c, name)) return d;
    }
    return nullptr;
}

// Eases with zero slope at both ends: 0.25 gives about 0.156 and 0.5 gives 0.5, so a door with an
// openAngle of 90 stands at about 14 degrees after a quarter of its swing.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("openAngle", &Animator::openAngle)
        .field("swingTime", &Animator::swingTime)
        .field("strideLength", &Animator::strideLength)
        .field("runStrideLength", &Animator::runStrideLength)
        .field("turnTime", &Animator::turnTime)
        .field("speed", &Animator::speed);
}

void Animator::setBool(const std::string& name, bool value) {
    for (auto& p : params_)
        if (p.first == name) {
            p.second = value;
            return;
        }
    params_.emplace_back(name, value);
}

bool Animator::getBool(const std::string& name) const {
    for (const auto& p : params_)
        if (p.first == name) return p.second;
    return false;
}

const std::string& Animator::currentState() const {
    if (!state_.empty()) return state_;
    if (isDoor()) return kClosed;
    if (isCharacter()) return kIdle;
    return kNone;
}

void Animator::capture() {
    if (captured_) return;
    captured_ = true;
    // Whatever rotation the object has at this moment becomes the closed one, so a door must stand
    // closed until then.
    closed_ = transform().localRotation();
    if (state_.empty()) state_ = currentState();
    if (!isCharacter()) return;
    // Opposite arm and leg share a sign and swing together: at one peak of a walk LegL and ArmR
    // stand at 25 and 18 degrees, LegR and ArmL at -25 and -18.
    const struct {
        const char* name;
        float sign;
        bool arm;
    } limbs[] = {{"LegL", 1.0f, false}, {"LegR", -1.0f, false}, {"ArmL", -1.0f, true}, {"ArmR", 1.0f, true}};
    for (const auto& l : limbs)
        if (SceneObject* o = findDescendant(object(), l.name))
            limbs_.push_back({o, o->transform.localRotation(), o->transform.localPosition(), l.sign, l.arm,
                              o->parent() == &object()});
    if (SceneObject* b = findDescendant(object(), "Body")) {
        body_ = b;
        bodyRest_ = b->transform.localPosition();
        bodyRestRotation_ = b->transform.localRotation();
        bodyOnRoot_ = b->parent() == &object();
    }
}

void Animator::play(const std::string& state) {
    capture();
    if (state == state_) return;
    const bool known = isDoor()        ? state == kClosed || state == kOpening || state == kOpen || state == kClosing
                       : isCharacter() ? state == kIdle || state == kWalking || state == kRunning
                                       : true;
    if (!known) {
        Log::warning("Animator.Play: state '" + state + "' not found on '" + object().name() + "'");
        return;
    }
    state_ = state;
    if (!isDoor()) return;
    // Opening and Closing keep progress_, so a swing interrupted halfway turns back from where it
    // stands.
    if (state == kOpen) progress_ = 1.0f;
    if (state == kClosed) progress_ = 0.0f;
    poseDoor();
}

void Animator::advance(float gameDelta) {
    capture();
    const float dt = gameDelta * speed;
    if (isDoor()) advanceDoor(dt);
    else if (isCharacter()) advanceGait(dt);
}

void Animator::advanceDoor(float dt) {
    // Only a resting door reads the bools, and nothing here clears them: is_door_open left true
    // opens the door again on the first advance after it has closed.
    if (state_ == kClosed && getBool("is_door_open")) state_ = kOpening;
    else if (state_ == kOpen && getBool("is_door_close")) state_ = kClosing;
    // With swingTime 0.5 and dt 0.1 each call adds 0.2; without a swing time one call completes
    // the swing.
    const float rate = swingTime > 0.0f ? dt / swingTime : 1.0f;
    if (state_ == kOpening) {
        progress_ = std::min(1.0f, progress_ + rate);
        if (progress_ >= 1.0f) state_ = kOpen;
    } else if (state_ == kClosing) {
        progress_ = std::max(0.0f, progress_ - rate);
        if (progress_ <= 0.0f) state_ = kClosed;
    }
    poseDoor();
}

void Animator::poseDoor() {
    // Unless it swung, its angle changed or something else turned it, the door already stands as it would be posed.
    const bool same = progress_ == posedProgress_ && openAngle == posedAngle_ && transform().localRotation() == posed_;
    if (same) return;
    posed_ = closed_ * glm::angleAxis(glm::radians(openAngle * smooth(progress_)), glm::vec3(0.0f, 1.0f, 0.0f));
    posedProgress_ = progress_;
    posedAngle_ = openAngle;
    transform().setLocalRotation(posed_);
}

void Animator::advanceGait(float dt) {
    if (dt <= 0.0f) return;
    const bool running = state_ == kRunning;
    const Gait& g = running ? kRunGait : kWalkGait;
    constexpr float kCycle = 2.0f * std::numbers::pi_v<float>;
    bool moving = running || state_ == kWalking;
    float cycles = dt * g.cyclesPerSecond;
    if (strideLength > 0.0f) {
        // In step with the ground covered since the last frame, whatever the state says.
        const glm::vec3 at = transform().position();
        const float covered = tracked_ ? glm::length(glm::vec2(at.x - lastPosition_.x, at.z - lastPosition_.z)) : 0.0f;
        lastPosition_ = at;
        tracked_ = true;
        const float stride = running && runStrideLength > 0.0f ? runStrideLength : strideLength;
        // A stride is the ground covered in one full cycle: 0.7 m at a stride of 1.4 m is half a
        // cycle.
        cycles = covered / stride;
        moving = moving && covered > 0.02f * dt;  // faster than 2 cm/s
    }
    // Ease the swing in and out over a few tenths of a second instead of snapping.
    const float target = moving ? 1.0f : 0.0f;
    // At dt 0.02 this closes 16 percent of the gap per call; the limit of 1 keeps a dt above 0.125
    // from overshooting.
    swing_ += (target - swing_) * std::min(1.0f, dt * 8.0f);
    if (moving) phase_ = std::fmod(phase_ + cycles * kCycle, kCycle);
    const float s = std::sin(phase_) * swing_;
    const glm::quat turn = glm::angleAxis(figureTurn(dt), glm::vec3(0.0f, 1.0f, 0.0f));
    for (Limb& l : limbs_) {
        SceneObject* o = l.object.get();
        if (!o) continue;
        const float degrees = (l.arm ? g.armDegrees : g.legDegrees) * s * l.sign;
        const glm::quat swung = l.rest * glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
        // Parts directly under the object take the turn about its vertical axis themselves, in
        // rotation and position; deeper ones are left to follow their parents.
        o->transform.setLocalRotation(l.onRoot ? turn * swung : swung);
        if (l.onRoot) o->transform.setLocalPosition(turn * l.restPosition);
    }
    if (SceneObject* b = body_.get()) {
        // The absolute value gives two rises per cycle, one for each step.
        const glm::vec3 bob(0.0f, g.bob * std::abs(std::sin(phase_)) * swing_, 0.0f);
        b->transform.setLocalPosition((bodyOnRoot_ ? turn * bodyRest_ : bodyRest_) + bob);
        if (bodyOnRoot_) b->transform.setLocalRotation(turn * bodyRestRotation_);
    }
}

// Returns the yaw, in radians, that the parts need on top of the object's own heading to face
// figureYaw_. The first call, or a turnTime of zero or less, snaps to the heading and returns 0.
float Animator::figureTurn(float dt) {
    const glm::vec3 f = transform().forward();
    const float heading = std::atan2(f.x, f.z);
    if (turnTime <= 0.0f || !facing_) {
        figureYaw_ = heading;
        facing_ = true;
        return 0.0f;
    }
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    // remainder picks the shorter way round: from 170 to -170 degrees is a turn of 20. With
    // turnTime 0.3 and dt 0.1, a heading that jumps from 0 to 90 degrees brings figureYaw_ to
    // about 57, and about -33 is returned.
    figureYaw_ += std::remainder(heading - figureYaw_, kTurn) * (1.0f - std::exp(-3.0f * dt / turnTime));
    figureYaw_ = std::remainder(figureYaw_, kTurn);
    return std::remainder(figureYaw_ - heading, kTurn);
}

}  // namespace hb
