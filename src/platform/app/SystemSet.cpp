#include "platform/app/SystemSet.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"

namespace hb {

void installSystems(Engine& engine, const HostMode& mode) {
    // The renderer goes last: it draws what every other system left behind this frame.
    if (mode.headless) engine.addSystem(std::make_unique<NullRenderer>());
    else engine.addSystem(std::make_unique<RenderSystem>());
}

}  // namespace hb
