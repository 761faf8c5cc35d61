#pragma once
#include <glm/vec3.hpp>

#include "platform/core/TypeBuilder.h"

namespace hb {

class Scene;

/// Marks the space under its object's box as indoors: a house's ceiling or roof, over the rooms beneath it down to the
/// ground. There the Ambience is the room's, and no snow lies under the feet.
class IndoorArea : public Component {
    HB_COMPONENT(IndoorArea)
public:
    static void describe(TypeBuilder<IndoorArea>& t);
    void onAttach() override;
    void onDetach() override;
    /// Whether `at` stands within the box's footprint and below it.
    bool covers(const glm::vec3& at) const;
};

/// Whether an active indoor area of the scene covers `at`.
bool indoors(const Scene& scene, const glm::vec3& at);

}  // namespace hb
