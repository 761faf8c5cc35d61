#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace hb {

class SceneObject;
struct AutopilotState;

/// The autopilot's planning of the loot: where on the navmesh the walker stands to take an item (close, with a clear
/// view of it, the shortest walk away) and the order of the items that makes the shortest walk. Metres. Game thread.
namespace LootTour {

/// The level's four loot items, by name; a taken one is gone from the scene.
inline constexpr const char* kItems[] = {"Our 1st Item", "Our 2nd Item", "Our 3rd Item", "Our 4th Item"};

/// Where the walker stands to take an item, and what the walk there from the asked point costs.
struct Spot {
    glm::vec3 feet{0.0f};
    float length = 0.0f;  // m of navmesh path
    bool found = false;
};

/// The nearest floor by walking from `from` within the level manager's reach of `item`, with it in plain view.
Spot spotFor(const AutopilotState& state, const SceneObject& item, const glm::vec3& from);
/// The items still in the scene in the order of the shortest walk from where the walker stands. Empty, with the
/// level failed, when one has no spot to take it from.
std::vector<std::string> shortest(AutopilotState& state);

}  // namespace LootTour
}  // namespace hb
