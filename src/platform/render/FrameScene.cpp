/*
 * Flattens the scene into plain lists that the renderer can read without touching scene objects.
 * One pass over the active objects sorts each enabled component by its dynamic type into meshes,
 * sprites, blobs or lights, resolving names, matrices and bounds on the way. The bounding spheres
 * stored with the meshes are in the form that Frustum tests.
 */
#include "platform/render/FrameScene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/BakedLighting.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

namespace hb {

// A point is inside clip space when -w <= x <= w, and likewise for y and z, so each plane is the
// matrix's last row plus or minus another row. The transpose is there because glm indexes columns.
Frustum Frustum::fromMatrix(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    Frustum f;
    f.planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Dividing by the normal's length makes the plane equation give a true distance, which
    // intersectsSphere compares with a radius.
    for (auto& p : f.planes) p /= glm::length(glm::vec3(p));
    return f;
}

// Normals point inwards. With the plane (1, 0, 0, 5) and a centre at x = -7 the distance is -2:
// radius 1 is culled, radius 3 is kept. A sphere near a corner can pass though it lies outside.
bool Frustum::intersectsSphere(const glm::vec3& c, float r) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

namespace {
// The longest basis vector, so that a sphere still encloses a mesh scaled unevenly: scales of 1, 2
// and 3 give 3.
float maxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}
}  // namespace

FrameScene FrameScene::gather(const Scene& scene, const SpriteAtlas& atlas, const BakedLighting* baked) {
    FrameScene out;
    const SpriteRegion& note = atlas.region("Banknote");
    for (const auto& holder : scene.objects()) {
        const SceneObject& o = *holder;
        if (o.destroyed() || !o.activeInScene()) continue;
        for (const auto& c : o.components()) {
            if (!c->enabled) continue;
            if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
                MeshInstance mi;
                mi.model = o.transform.worldMatrix();
                mi.tint = mr->color;
                const Material mat = materialFromName(mr->material);
                mi.layer = static_cast<float>(mat);
                mi.uvScale = mr->uvScale;
                mi.glow = std::clamp(mr->glow, 0.0f, 1.0f);
                mi.mesh = meshFromName(mr->mesh);
                mi.transparent = materialIsTransparent(mat);
                mi.castShadows = mr->castShadows && !mi.transparent;
                mi.centre = glm::vec3(mi.model[3]);
                mi.radius = meshBoundingRadius(mi.mesh) * maxScale(mi.model);
                if (baked && !mi.transparent) {
                    mi.chart = baked->chartOf(*mr, mi.model);
                    // Asked only when the mesh has no chart, so an instance never has both a chart
                    // and the still flag.
                    mi.still = mi.chart < 0 && baked->stillAt(*mr, mi.model);
                }
                out.meshes.push_back(mi);
            } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
                out.sprites.push_back({o.transform.worldMatrix(), glm::vec4(sr->color, sr->alpha), atlas.region(sr->sprite).uv});
            } else if (auto* pb = dynamic_cast<const ParticleBurst*>(c.get())) {
                for (const auto& p : pb->particles()) {
                    glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation);
                    // Notes are half as deep as they are wide; the scale comes last in the
                    // product, so it applies before the rotation.
                    m = glm::scale(m, glm::vec3(pb->size, 1.0f, pb->size * 0.5f));
                    out.sprites.push_back({m, glm::vec4(pb->color, pb->alphaOf(p)), note.uv});
                }
            } else if (auto* blob = dynamic_cast<const BlobShadow*>(c.get())) {
                if (const auto p = blob->patch()) out.blobs.push_back({p->model, p->darkness, blob->squareness});
            } else if (auto* a = dynamic_cast<const Atmosphere*>(c.get())) {
                // With several atmospheres the last one visited wins, unlike the sun below, where
                // the first does.
                out.atmosphere = a->data();
            } else if (auto* l = dynamic_cast<const Light*>(c.get())) {
                const glm::vec3 color = l->color * l->intensity;
                if (l->kind == "point") {
                    out.pointLights.push_back({o.transform.position(), std::max(0.01f, l->range), color});
                } else if (!out.sun.present) {
                    // Any kind other than "point" counts as a sun, and later ones are dropped.
                    out.sun = {true, o.transform.forward(), color, l->shadows};
                }
            }
        }
    }
    return out;
}

}  // namespace hb
