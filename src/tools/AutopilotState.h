#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace hb {

class FirstPersonWalker;

/// What the autopilot's planner shares with its actuators for one level: the walker, the level manager's reach, the
/// route being walked and how the level ended. The planner owns it and hands it to each actuator it calls; an
/// actuator that can't go on says why with fail(). Positions in world metres, times in game seconds (`Time::time`).
/// Game thread.
struct AutopilotState {
    enum class Outcome { Playing, Won, Failed };

    FirstPersonWalker* walker = nullptr;
    float reach = 0.0f;            // m the level manager acts on doors and loot
    std::vector<glm::vec3> route;  // navmesh corners from the walker to where he is going
    std::size_t corner = 0;        // the next corner of `route` to reach
    Outcome outcome = Outcome::Playing;
    std::string reason;            // why the level was lost or given up
    double endedAt = 0.0;          // game time of the outcome

    /// Ends the level as lost with `why` and stops the walker, unless it is already decided.
    void fail(const std::string& why);
    /// Ends the level as won.
    void win();
    glm::vec3 feet() const;
    glm::vec3 eye() const;
};

/// Seconds of game time since `stamp`.
float secondsSince(double stamp);
/// Nothing pressed on the pad or the keys, on foot or in the car.
void standStill();
/// Whether the scene's object `name` is there and active.
bool shows(const char* name);
/// Presses the HUD button `name` only as the player could: on screen, on an enabled canvas. False if it took no press.
bool pressAsPlayer(const char* name);
/// A number with one decimal, for the reports.
std::string tenths(double v);
/// A point as "(x, y, z)" in tenths, for the reports.
std::string where(const glm::vec3& p);

}  // namespace hb
