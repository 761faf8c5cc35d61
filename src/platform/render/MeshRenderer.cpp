/*
 * Registers MeshRenderer and ties each of its seven public fields to the name under which the type
 * description knows it.
 */
#include "platform/render/MeshRenderer.h"

namespace hb {

HB_REGISTER(MeshRenderer);

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("color", &MeshRenderer::color)
        .field("uvScale", &MeshRenderer::uvScale)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("glow", &MeshRenderer::glow)
        .field("lightAtRest", &MeshRenderer::lightAtRest);
}

}  // namespace hb
