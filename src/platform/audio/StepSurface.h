#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/core/TypeBuilder.h"

namespace hb {

class Scene;

/// A thin thing lying on the floor that sounds as its own floor under the feet though it has no collider (a rug:
/// "carpet"). Covers its object's box footprint, at the box's top.
class StepSurface : public Component {
    HB_COMPONENT(StepSurface)
public:
    /// A floor kind: "wood", "tile", "carpet", "grass", "pavement", "snow".
    std::string floor = "carpet";

    static void describe(TypeBuilder<StepSurface>& t);
    void onAttach() override;
    void onDetach() override;
    /// Whether a foot at `at` stands on it.
    bool under(const glm::vec3& at) const;
};

/// The floor kind of an active step surface under a foot at `at`, if any.
std::optional<std::string_view> stepSurfaceAt(const Scene& scene, const glm::vec3& at);

}  // namespace hb
