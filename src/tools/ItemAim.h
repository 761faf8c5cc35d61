#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace hb {

class SceneObject;
struct AutopilotState;

/// The autopilot's aim: turns the walker's view onto something the level manager will act on, the way it decides
/// (its own ray through the middle of the view, within its reach). Points in world metres. Game thread.
namespace ItemAim {

/// Points of `item` in plain view from the eye at `from` and within the reach kept inside the level manager's, best
/// first: its middle, then nearer its top and sides.
std::vector<glm::vec3> pointsOf(const AutopilotState& state, const SceneObject& item, const glm::vec3& from);
/// Turns the view onto a point of `item` that the level manager's ray will meet; false (view kept) if none.
bool at(AutopilotState& state, const SceneObject& item);
/// What the middle of the view meets now, for the reports.
std::string report(const AutopilotState& state);

}  // namespace ItemAim
}  // namespace hb
