#pragma once
#include <glm/vec3.hpp>

namespace hb {

struct AutopilotState;

/// The autopilot's legs: runs the walker along the state's route corner by corner, turning the view at a bounded
/// rate and walking on only once roughly facing the next corner, and notices when he stops getting anywhere. Writes
/// the walk intents and the walker's look; the route itself is the planner's. Metres, degrees, game seconds. Game
/// thread.
class RouteFollower {
public:
    enum class Leg { Walking, Arrived, Stuck };

    /// A new route is about to be laid: clears it and counts progress from where the walker stands.
    void restart(AutopilotState& state);
    /// One frame along the route: Arrived at its end (or with no route), Stuck after a while without progress (the
    /// walker is not moved then), else Walking on.
    Leg follow(AutopilotState& state, float realDelta);
    /// Turns the view, level, towards `point` at the bounded rate.
    void face(AutopilotState& state, const glm::vec3& point, float realDelta);
    /// Faces the route's next corner, ready to run.
    void faceAhead(AutopilotState& state, float realDelta);
    /// Standing still on purpose this frame: not to be taken for being stuck.
    void holdProgress();

private:
    void turnTo(AutopilotState& state, float yawDegrees, float pitchDegrees, float realDelta);

    glm::vec3 progressMark_{0.0f};
    double progressSince_ = 0.0;
};

}  // namespace hb
