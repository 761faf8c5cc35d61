#include "tools/RouteFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "tools/AutopilotState.h"

namespace hb {
namespace {

constexpr float kCornerReached = 0.4f;  // m: a route corner this close is passed
constexpr float kTurnRate = 720.0f;     // degrees/s the view turns
constexpr float kStuckTime = 1.5f;      // s without progress before the leg counts as stuck
constexpr float kStuckDistance = 0.3f;  // m that count as progress
constexpr float kWalkOnFacing = 45.0f;  // degrees off the next corner within which the walker walks on

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

float yawTowards(const glm::vec3& from, const glm::vec3& to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

}  // namespace

void RouteFollower::restart(AutopilotState& state) {
    state.route.clear();
    state.corner = 0;
    progressMark_ = state.feet();
    progressSince_ = Time::time;
}

void RouteFollower::holdProgress() { progressSince_ = Time::time; }

void RouteFollower::turnTo(AutopilotState& state, float yawDegrees, float pitchDegrees, float realDelta) {
    FirstPersonWalker& walker = *state.walker;
    const float most = kTurnRate * std::max(realDelta, 1.0f / 60.0f);
    const float turn = std::clamp(std::remainder(yawDegrees - walker.yaw(), 360.0f), -most, most);
    const float tilt = std::clamp(pitchDegrees - walker.pitch(), -most, most);
    walker.setLook(walker.yaw() + turn, walker.pitch() + tilt);
}

void RouteFollower::face(AutopilotState& state, const glm::vec3& point, float realDelta) {
    turnTo(state, yawTowards(state.feet(), point), 0.0f, realDelta);
}

void RouteFollower::faceAhead(AutopilotState& state, float realDelta) {
    if (state.corner < state.route.size()) face(state, state.route[state.corner], realDelta);
}

RouteFollower::Leg RouteFollower::follow(AutopilotState& state, float realDelta) {
    const std::vector<glm::vec3>& route = state.route;
    const glm::vec3 at = state.feet();
    while (state.corner + 1 < route.size() && flatDistance(at, route[state.corner]) < kCornerReached) ++state.corner;
    if (route.empty() || (state.corner + 1 == route.size() && flatDistance(at, route.back()) < kCornerReached))
        return Leg::Arrived;
    if (flatDistance(at, progressMark_) > kStuckDistance) {
        progressMark_ = at;
        progressSince_ = Time::time;
    } else if (secondsSince(progressSince_) > kStuckTime) {
        return Leg::Stuck;
    }
    const float yaw = yawTowards(at, route[state.corner]);
    turnTo(state, yaw, 0.0f, realDelta);
    // Walk on only once roughly facing the corner, so the turn doesn't carry the walker into a wall.
    const float facing = std::abs(std::remainder(yaw - state.walker->yaw(), 360.0f));
    Intents::walk().move = {0.0f, facing < kWalkOnFacing ? 1.0f : 0.0f};
    Intents::walk().run = true;
    return Leg::Walking;
}

}  // namespace hb
