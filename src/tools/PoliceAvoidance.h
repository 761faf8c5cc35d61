#pragma once
#include <optional>

#include <glm/vec3.hpp>

namespace hb {

struct AutopilotState;

/// The autopilot's caution: before running on, plays the next seconds of the route against the police man's patrol
/// (see PoliceWatch) and, where he would see the walker on it, holds him at a spot hidden from him until the first
/// moment the way is clear. For the level lost on purpose, finds where to stand in his way instead. Metres, game
/// seconds. Game thread.
class PoliceAvoidance {
public:
    /// Whether to stand still this frame because the police man would see the route ahead and this spot is hidden
    /// from him; once a clear moment is found, the walker waits for it without looking again.
    bool waitHere(const AutopilotState& state);
    /// Where the walker stands in the police man's way: a little ahead of him on the floor, if anywhere.
    static std::optional<glm::vec3> inHisWay();

private:
    double departAt_ = -1.0;  // waiting for the police man to pass until then
};

}  // namespace hb
