/*
 * Ends a level and lets go of the controls, finds the walker's feet and eyes, and answers scene
 * queries by name. Objects are looked up afresh on every call, so no pointer to one outlives a
 * scene load; `walker` must be set before feet() or eye().
 */
#include "tools/AutopilotState.h"

#include <cstdio>

#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "platform/ui/Button.h"

namespace hb {

void AutopilotState::fail(const std::string& why) {
    // The first outcome stands: a later failure changes neither the reason nor the end time.
    if (outcome != Outcome::Playing) return;
    outcome = Outcome::Failed;
    reason = why;
    endedAt = Time::time;
    standStill();
}

void AutopilotState::win() {
    outcome = Outcome::Won;
    endedAt = Time::time;
    standStill();
}

glm::vec3 AutopilotState::feet() const { return walker->transform().position(); }

glm::vec3 AutopilotState::eye() const {
    const Camera* cam = walker->camera();
    // Without a camera the eyes are put 1.6 m above the feet: feet at y 2.0 give eyes at y 3.6.
    return cam ? cam->transform().position() : feet() + glm::vec3(0.0f, 1.6f, 0.0f);
}

float secondsSince(double stamp) { return static_cast<float>(Time::time - stamp); }

void standStill() {
    Intents::walk() = {};
    Intents::drive() = {};
}

bool shows(const char* name) {
    const SceneObject* o = SceneObject::find(name);
    return o && o->activeInScene();
}

bool pressAsPlayer(const char* name) {
    SceneObject* o = SceneObject::find(name);
    Button* button = o ? o->component<Button>() : nullptr;
    // Evaluated left to right, so press() is reached only on a button that exists and is visible.
    return button && button->visibleToPlayer() && button->press();
}

std::string tenths(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string where(const glm::vec3& p) {
    // One format, not a chain of string sums: GCC 12 at -O3 reads those as overlapping copies (-Wrestrict).
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

}  // namespace hb
