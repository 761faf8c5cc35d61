#include "platform/app/SystemSet.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb {

void installSystems(Engine& engine, const HostMode& mode) {
    (void)mode;
    // The same in a window and headless: physics, navigation and animation have no device behind them.
    engine.addSystem(std::make_unique<PhysicsWorld>(engine));
    engine.addSystem(std::make_unique<NavigationSystem>(engine));
    engine.addSystem(std::make_unique<AnimationSystem>(engine));
}

}  // namespace hb
