#include "platform/physics/BoxRay.h"

#include <cmath>

namespace hb {

bool segmentEntersBox(const btVector3& from, const btVector3& to, const btTransform& box, const btVector3& halfExtents,
                      BoxRayHit& hit) {
    // In the box's own frame the faces are axis planes (slab test).
    const btMatrix3x3& basis = box.getBasis();
    const btVector3 origin = (from - box.getOrigin()) * basis;  // transposed basis: world to box
    const btVector3 delta = (to - from) * basis;
    float enter = 0.0f;
    float leave = 1.0f;
    int enterAxis = -1;
    float enterSide = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = delta[axis];
        const float h = halfExtents[axis];
        if (std::abs(d) < 1e-12f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float near = (-h - o) / d;
        float far = (h - o) / d;
        float side = -1.0f;  // entering through the -h face when moving up the axis
        if (near > far) {
            std::swap(near, far);
            side = 1.0f;
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSide = side;
        }
        if (far < leave) leave = far;
        if (enter > leave) return false;
    }
    // No face crossed on the way in: the segment starts inside (or on) the box.
    if (enterAxis < 0) return false;
    btVector3 local(0.0f, 0.0f, 0.0f);
    local[enterAxis] = enterSide;
    hit.fraction = enter;
    hit.normal = basis * local;
    return true;
}

}  // namespace hb
