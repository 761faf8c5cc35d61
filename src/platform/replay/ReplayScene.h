#pragma once
#include <set>
#include <string>

#include "platform/replay/ReplayFile.h"

namespace hb {

class Button;
class Engine;
class PreferenceStore;
class Scene;
class SceneObject;

/// Which of the objects sharing `object`'s path from the root it is (0 for the first, in creation order).
int indexAmongPath(const Scene& scene, const SceneObject& object);
/// The button a press event names, or nullptr when the scene has none there.
Button* pressTarget(const Scene& scene, const ReplayEvent& press);
/// Where a run stands: the scene, the final values of the keys in `written`, the walker's and the car's positions.
ReplayEnd endOf(Engine& engine, const PreferenceStore& store, const std::set<std::string, std::less<>>& written);

}  // namespace hb
