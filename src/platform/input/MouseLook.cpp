/*
 * Looks up the mouse look state of the current engine.
 */
#include "platform/input/MouseLook.h"

#include "platform/core/EngineContext.h"

namespace hb {

MouseLookState& MouseLookState::current() { return EngineContext::current().part<MouseLookState>(); }

}  // namespace hb
