/*
 * Waits until the player stands on the plot, shows the note, counts it down and switches itself
 * off, as it also does when the store already holds the flag.
 */
#include "approach/PlotWarning.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

HB_REGISTER(PlotWarning);

void PlotWarning::describe(TypeBuilder<PlotWarning>& t) {
    t.field("player", &PlotWarning::player).field("note", &PlotWarning::note).field("showFor", &PlotWarning::showFor);
}

bool PlotWarning::covers(const glm::vec3& at) const {
    // In local space the plot is the unit square whatever its scale: on one 10 m wide, the edge 5
    // m out lands on 0.5.
    const glm::vec3 local = glm::vec3(glm::inverse(transform().worldMatrix()) * glm::vec4(at, 1.0f));
    return std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f;
}

void PlotWarning::onFrame() {
    SceneObject* shown = note.get();
    const SceneObject* walker = player.get();
    if (!shown || !walker) return;
    if (left_ >= 0.0f) {
        left_ -= Time::frameTime;
        if (left_ >= 0.0f) return;
        shown->setActive(false);
        // `left_` is negative again here, which the next frame would read as not yet shown.
        enabled = false;
        return;
    }
    // The plot first: the store is asked only once the player stands on it.
    if (!walker->activeInScene() || !covers(walker->transform.position())) return;
    if (Preferences::getInt(kPoliceHintKey) != 0) {
        enabled = false;
        return;
    }
    Preferences::setInt(kPoliceHintKey, 1);
    shown->setActive(true);
    left_ = showFor;
}

}  // namespace hb
