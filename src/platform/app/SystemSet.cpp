#include "platform/app/SystemSet.h"

#include "platform/core/Engine.h"

namespace hb {

void installSystems(Engine& engine, const HostMode& mode) {
    (void)engine;
    (void)mode;
}

}  // namespace hb
