#pragma once
#include <string>

#include "platform/physics/Collider.h"

namespace hb {

/// A collider shaped like one of the stock meshes, at the sizes the scenes were authored with:
/// "Cube" (1 m box), "Plane" (10 x 10 m, facing up), "Quad" (1 x 1 m, facing -z), "Cylinder" (1 m across, 2 m high).
/// Names are case-insensitive; an unknown one leaves the collider out of the world (logged once).
class MeshCollider : public Collider {
    HB_COMPONENT(MeshCollider)
public:
    const std::string& mesh() const { return mesh_; }
    void setMesh(std::string mesh) { edit(mesh_, mesh); }

    static void describe(TypeBuilder<MeshCollider>& t);
    ColliderShape shape() const override;

private:
    std::string mesh_ = "Cube";
};

}  // namespace hb
