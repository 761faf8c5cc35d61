/*
 * Packs each blob's matrix, darkness and squareness into one instance record, then draws them all
 * as a single instanced plane. The vertex shader places the plane and thins its darkness with fog;
 * the fragment shader cuts the soft outline. init has to succeed before draw, which needs its
 * program.
 */
#include "platform/render/BlobShadowPass.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/render/FrameScene.h"
#include "platform/render/GpuMeshes.h"

namespace hb {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 6) in vec4 aModel0;
layout(location = 7) in vec4 aModel1;
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec4 aModel3;
layout(location = 10) in vec4 aShape;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uFogDensity;
out vec2 vLocal;
out float vDarkness;
flat out float vSquareness;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vLocal = aPosition.xz * 2.0;
    // Fog per vertex: a patch is small, its fog all but even over it.
    vDarkness = aShape.x * exp(-length(uCameraPos - world.xyz) * uFogDensity);
    vSquareness = aShape.y;
    gl_Position = uViewProj * world;
}
)";

// Squareness is the exponent of the outline: at local (0.8, 0.8), 2 gives d = 1.13, outside the
// patch, while 4 gives 0.95, still faintly dark. Darkness is full up to d = 0.6 and gone at 1.
const char* const kFragment = R"(#version 330 core
precision mediump float;
in vec2 vLocal;
in float vDarkness;
flat in float vSquareness;
out vec4 fragColor;
void main() {
    vec2 a = pow(abs(vLocal), vec2(vSquareness));
    float d = pow(a.x + a.y, 1.0 / vSquareness);
    float shade = vDarkness * (1.0 - smoothstep(0.6, 1.0, d));
    if (shade < 0.004) discard;
    fragColor = vec4(0.0, 0.0, 0.0, shade);
}
)";

}  // namespace

bool BlobShadowPass::init(std::string& error) { return program_.build(kVertex, kFragment, error); }

void BlobShadowPass::draw(const std::vector<BlobInstance>& blobs, GpuMeshes& meshes, const glm::mat4& viewProj,
                          const glm::vec3& eye, float fogDensity) {
    if (blobs.empty()) return;
    // Refilled with zeros, so the floats after the two shape values are never left over from an
    // earlier call.
    scratch_.assign(blobs.size() * GpuMeshes::kInstanceFloats, 0.0f);
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        float* out = scratch_.data() + i * GpuMeshes::kInstanceFloats;
        std::memcpy(out, &blobs[i].model[0][0], 16 * sizeof(float));
        out[16] = blobs[i].darkness;
        out[17] = blobs[i].squareness;
    }
    program_.use();
    program_.set("uViewProj", viewProj);
    program_.set("uCameraPos", eye);
    program_.set("uFogDensity", fogDensity);
    glEnable(GL_BLEND);
    // The colour only: the picture's alpha is left as the surfaces wrote it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Patches test depth without writing it, so overlapping ones both darken the ground.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the patch towards the eye, so it wins the depth test against the
    // ground it nearly touches.
    glPolygonOffset(-1.0f, -2.0f);
    meshes.uploadInstances(scratch_.data(), blobs.size());
    meshes.draw(MeshKind::Plane, MeshDetail::Full, 0, blobs.size());
    // Set back to fixed values, not to what the caller had; with depth writes left off, a later
    // depth clear would do nothing.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace hb
