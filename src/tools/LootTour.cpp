/*
 * Samples rings of floor around each item for a place to stand, keeps those with a view of it and
 * a path to them, and then tries every order of the chosen places for the shortest total walk.
 * Each place is chosen by its walk from the walker's present position, not from the item before it
 * in the tour. Aiming is left to ItemAim, which judges the view from each candidate's eye height.
 */
#include "tools/LootTour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "tools/AutopilotState.h"
#include "tools/ItemAim.h"

namespace hb::LootTour {
namespace {

// Ignores height, as the probe's height is just a guess at the floor.
float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

Spot spotFor(const AutopilotState& state, const SceneObject& item, const glm::vec3& from) {
    Spot best;
    const NavigationSystem* nav = NavigationSystem::current();
    const Collider* collider = item.componentInChildren<Collider>(true);
    if (!nav || !collider) return best;
    const glm::vec3 target = collider->worldCenter();
    const float eyeHeight = state.eye().y - state.feet().y;
    constexpr int kDirections = 16;
    // The rings go from close to wide, and the first one with a usable spot wins, even if a wider
    // ring would have a shorter walk.
    for (float radius : {0.9f, 1.3f, 1.8f}) {
        for (int i = 0; i < kDirections; ++i) {
            // Steps of 22.5 degrees: i = 4 gives 90 degrees, a probe straight along +x.
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
            const glm::vec3 probe = target + glm::vec3(std::sin(a) * radius, -0.8f, std::cos(a) * radius);
            const auto ground = nav->nearestPoint(probe, 0.5f);
            // The navmesh may pull the probe sideways by up to 0.35 m; further, and it no longer
            // stands for this direction. Floor more than 0.1 m above the item's centre is turned
            // down too.
            if (!ground || flatDistance(*ground, probe) > 0.35f || ground->y > target.y + 0.1f) continue;
            if (ItemAim::pointsOf(state, item, *ground + glm::vec3(0.0f, eyeHeight, 0.0f)).empty()) continue;
            const auto length = nav->pathLength(from, *ground);
            // No length means no path: the spot can't be walked to from here.
            if (!length) continue;
            if (!best.found || *length < best.length) best = {*ground, *length, true};
        }
        if (best.found) return best;
    }
    return best;
}

std::vector<std::string> shortest(AutopilotState& state) {
    std::vector<std::string> items;
    std::vector<glm::vec3> spots;
    for (const char* name : kItems) {
        const SceneObject* item = SceneObject::find(name);
        if (!item) continue;
        const Spot spot = spotFor(state, *item, state.feet());
        if (!spot.found) {
            state.fail(std::string("no floor within reach of '") + name + "' that the walker can get to from " +
                       where(state.feet()) + " with a clear view of it");
            return {};
        }
        items.push_back(name);
        spots.push_back(spot.feet);
    }
    // Four items make 24 orders: take the shortest walk.
    const NavigationSystem* nav = NavigationSystem::current();
    const auto leg = [&](const glm::vec3& a, const glm::vec3& b) {
        // A missing path costs an eighth of the largest float, so four such legs add up to half of
        // it: no overflow, and still below the starting bestLength.
        return nav->pathLength(a, b).value_or(std::numeric_limits<float>::max() / 8.0f);
    };
    std::vector<std::size_t> order(items.size());
    // next_permutation visits every order only when it starts from the sorted one. With no items
    // the loop runs once and the tour is empty, without a failure.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::size_t> best = order;
    float bestLength = std::numeric_limits<float>::max();
    do {
        float length = 0.0f;
        glm::vec3 at = state.feet();
        for (std::size_t i : order) {
            length += leg(at, spots[i]);
            at = spots[i];
        }
        // Strictly shorter, so the earlier order wins a tie.
        if (length < bestLength) {
            bestLength = length;
            best = order;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    std::vector<std::string> tour;
    for (std::size_t i : best) tour.push_back(items[i]);
    return tour;
}

}  // namespace hb::LootTour
