/*
 * Registers the component and binds its sprite, colour and alpha fields to their names.
 */
#include "platform/render/SpriteRenderer.h"

namespace hb {

HB_REGISTER(SpriteRenderer);

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color).field("alpha", &SpriteRenderer::alpha);
}

}  // namespace hb
