/*
 * Looks the render quality state up in the current engine's context.
 */
#include "platform/render/RenderQuality.h"

#include "platform/core/EngineContext.h"

namespace hb {

RenderQualityState& RenderQualityState::current() { return EngineContext::current().part<RenderQualityState>(); }

}  // namespace hb
