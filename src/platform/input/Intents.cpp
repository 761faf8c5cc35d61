/*
 * Looks up the walk and drive intents of the current engine.
 */
#include "platform/input/Intents.h"

#include "platform/core/EngineContext.h"

namespace hb {

IntentsState& IntentsState::current() { return EngineContext::current().part<IntentsState>(); }

}  // namespace hb
