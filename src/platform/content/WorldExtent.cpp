/*
 * Rejects a built object tree when an object or collider lies outside a cube around the origin, by
 * throwing LoadError at the first offender, parents before children.
 */
#include "platform/content/WorldExtent.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace hb::content {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The largest distance along a single axis, so the limit bounds a cube and not a sphere.
float farthest(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

std::string metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void checkWorldExtent(const ObjectSpec& spec) {
    const SceneObject& o = *spec.made;
    const std::string limit = "; a level fits within " + metres(kWorldLimit) + " m of the origin";
    const glm::vec3 at = o.transform.position();
    // NaN compares false against the limit, so finiteness needs its own test.
    if (!finite(at) || farthest(at) > kWorldLimit) {
        throw LoadError(spec.where, "'" + o.name() + "' lies " + metres(farthest(at)) + " m out" + limit);
    }
    for (const auto& c : spec.components) {
        const auto* collider = dynamic_cast<const Collider*>(c.placed);
        if (!collider) continue;
        const OrientedBox box = collider->worldBox();
        // Box rotation is ignored and the two maxima may come from different axes: centre (9e6, 0,
        // 0) with half extents (1, 2e6, 1) gives 1.1e7 and is rejected.
        const float reach = farthest(box.center) + farthest(box.halfExtents);
        if (!finite(box.center) || !finite(box.halfExtents) || !(reach <= kWorldLimit)) {
            throw LoadError(spec.where, "the " + c.type->name + " of '" + o.name() + "' reaches " + metres(reach) +
                                            " m out" + limit);
        }
    }
    for (const auto& child : spec.children) checkWorldExtent(*child);
}

}  // namespace hb::content
