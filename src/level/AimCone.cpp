/*
 * Builds one list of angular offsets, sorted outwards from the centre, and turns a single offset
 * into a world direction for a given view.
 */
#include "level/AimCone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hb {
namespace {

constexpr float kRings[] = {1.5f, 3.0f, 4.5f};  // degrees round the centre
constexpr int kRaysPerRing = 8;
// Degrees below the centre, down to a table top a step ahead.
constexpr float kFanDown[] = {7.0f, 10.0f, 14.0f, 18.0f, 23.0f, 28.0f, 34.0f, 40.0f, 46.0f};
constexpr float kFanSides[] = {0.0f, -2.5f, 2.5f, -5.0f, 5.0f};

std::vector<glm::vec2> build() {
    std::vector<glm::vec2> out;
    for (float r : kRings)
        for (int i = 0; i < kRaysPerRing; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRaysPerRing;
            // i = 0 gives (0, -r), i = 2 a quarter turn on gives (r, 0), to the right.
            out.emplace_back(r * std::sin(a), -r * std::cos(a));  // starting straight below
        }
    for (float d : kFanDown)
        for (float side : kFanSides) out.emplace_back(side, -d);
    // Rays of one ring differ in length only by rounding; the slack makes them equal, and the
    // stable sort then keeps their built order, straight below first.
    std::stable_sort(out.begin(), out.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return glm::length(a) < glm::length(b) - 1e-3f;
    });
    return out;
}

}  // namespace

const std::vector<glm::vec2>& aimConeOffsets() {
    static const std::vector<glm::vec2> offsets = build();
    return offsets;
}

glm::vec3 aimConeDirection(const glm::vec3& forward, const glm::vec3& up, const glm::vec2& offset) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::cross(f, up);
    // Looking straight along `up` leaves a cross product near zero, which can't be normalised, so
    // world x stands in.
    if (glm::length(right) < 1e-4f) right = glm::vec3(1.0f, 0.0f, 0.0f);
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(right, f);
    return glm::normalize(f + right * std::tan(glm::radians(offset.x)) + trueUp * std::tan(glm::radians(offset.y)));
}

}  // namespace hb
