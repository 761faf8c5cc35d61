/*
 * Times physics and navigation on a level built in code: ray casts, fixed steps, collider sync,
 * navmesh builds, crowd updates and whole loads. Each benchmark makes its own Level, which
 * installs both systems, loads the scene and runs one frame before timing starts. The loops then
 * mostly call one system directly, which keeps the rest of the engine's frame out of the figure.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Engine.h"
#include "platform/input/Intents.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb {
namespace {

// Callers pass half the height as y to stand a box on the ground: a 3 m wall goes at y 1.5.
SceneObject& box(Scene& s, glm::vec3 position, glm::vec3 size, bool trigger = false) {
    SceneObject& o = s.createObject("Box");
    o.transform.setLocalPosition(position);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    return o;
}

/// A level-sized block: a 6 x 6 grid of 8 m rooms with a doorway in every wall, three pieces of furniture per room,
/// kerbs, a parking zone and a player on foot: 300 colliders.
void makeLevel(Scene& s) {
    constexpr int kRooms = 6;
    constexpr float kRoom = 8.0f;
    const float half = kRooms * kRoom * 0.5f;
    // The top of this slab is y 0. With half = 24 it reaches 34 m each way, 10 m past the outer
    // walls, which leaves ground for the kerbs and the parking zone.
    box(s, {0.0f, -0.5f, 0.0f}, {kRooms * kRoom + 20.0f, 1.0f, kRooms * kRoom + 20.0f});
    for (int line = 0; line <= kRooms; ++line) {
        const float at = -half + static_cast<float>(line) * kRoom;
        for (int cell = 0; cell < kRooms; ++cell) {
            const float from = -half + static_cast<float>(cell) * kRoom;
            // Two wall pieces either side of a 1.2 m doorway, both ways.
            const float piece = (kRoom - 1.2f) * 0.5f;
            // Each piece is (8 - 1.2) / 2 = 3.4 m long. In the first cell, from = -24, the middles
            // are -22.3 and -17.7, so the gap runs from -20.6 to -19.4. Seven lines of six cells
            // with four boxes each make 168 wall colliders.
            for (float mid : {from + piece * 0.5f, from + kRoom - piece * 0.5f}) {
                box(s, {mid, 1.5f, at}, {piece, 3.0f, 0.2f});
                box(s, {at, 1.5f, mid}, {0.2f, 3.0f, piece});
            }
        }
    }
    for (int x = 0; x < kRooms; ++x)
        for (int z = 0; z < kRooms; ++z) {
            const glm::vec3 c(-half + (static_cast<float>(x) + 0.5f) * kRoom, 0.0f,
                              -half + (static_cast<float>(z) + 0.5f) * kRoom);
            box(s, c + glm::vec3(-2.0f, 0.4f, 2.0f), {1.6f, 0.8f, 0.8f});
            box(s, c + glm::vec3(2.0f, 1.0f, -2.5f), {0.6f, 2.0f, 1.8f});
            box(s, c + glm::vec3(0.5f, 0.45f, 0.0f), {1.2f, 0.9f, 1.2f});
        }
    // Kerbs along the street outside.
    for (int i = 0; i < 20; ++i) {
        // Kerbs 2 m long every 2.4 m leave gaps of 0.4 m.
        box(s, {half + 2.0f, 0.075f, -half + 1.0f + 2.4f * static_cast<float>(i)}, {0.3f, 0.15f, 2.0f});
    }
    box(s, {half + 5.0f, 1.0f, 0.0f}, {5.0f, 2.0f, 8.0f}, true);
    SceneObject& player = s.createObject("Player");
    player.transform.setLocalPosition({-half + 4.0f, 0.0f, -half + 4.0f});
    auto& capsule = player.addComponent<CapsuleCollider>();
    // Half the height of 1.8, so the player's origin is at the feet.
    capsule.setCenter({0.0f, 0.9f, 0.0f});
    capsule.setRadius(0.3f);
    capsule.setHeight(1.8f);
    player.addComponent<FirstPersonWalker>();
}

// The builder fills the scene from makeLevel whatever entry it is given. The engine owns both
// systems; world and nav only point at them and are valid as long as this Level lives.
struct Level {
    Level() {
        engine.scenes().setBuildList({{"Level", "level.json"}});
        engine.scenes().setBuilder([](const BuildEntry&, Scene& s) -> std::optional<std::string> {
            makeLevel(s);
            return std::nullopt;
        });
        // Both systems must be in the engine before loadNow, so that they are there when the level
        // comes up.
        world = &engine.addSystem(std::make_unique<PhysicsWorld>(engine));
        nav = &engine.addSystem(std::make_unique<NavigationSystem>(engine));
        engine.loadNow(0);
        engine.frame(1.0f / 60.0f);
    }
    Engine engine;
    PhysicsWorld* world = nullptr;
    NavigationSystem* nav = nullptr;
};

void BM_ClosestRayInLevel(benchmark::State& state) {
    Level level;
    int i = 0;
    for (auto _ : state) {
        // 64 headings 0.1 rad apart make about one full turn, so the cost is averaged over near
        // and far hits. The slight downward tilt drops a ray by about 1.5 m over its 30 m, almost
        // to the ground.
        const float a = static_cast<float>(i++ % 64) * 0.1f;
        const Ray ray{{-20.0f, 1.5f, -20.0f}, glm::normalize(glm::vec3(std::cos(a), -0.05f, std::sin(a)))};
        benchmark::DoNotOptimize(level.world->raycast(ray, 30.0f));
    }
    state.counters["colliders"] = static_cast<double>(level.world->colliderCount());
}
BENCHMARK(BM_ClosestRayInLevel);

void BM_FixedStepOfLevel(benchmark::State& state) {
    Level level;
    Intents::walk().move = {0.0f, 1.0f};
    int i = 0;
    for (auto _ : state) {
        // Back and forth across the first room, so the walker keeps sweeping.
        Intents::walk().move.y = (i++ / 100) % 2 ? -1.0f : 1.0f;
        level.world->fixedStep(0.02f);
    }
}
BENCHMARK(BM_FixedStepOfLevel);

void BM_NavMeshBuildOfLevel(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.nav->build(level.engine.scene());
    state.counters["polys"] = level.nav->polygonCount();
}
BENCHMARK(BM_NavMeshBuildOfLevel)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdateOneAgent(benchmark::State& state) {
    Level level;
    SceneObject& police = level.engine.scene().createObject("PoliceMan");
    police.transform.setLocalPosition({-20.0f, 0.0f, -20.0f});
    auto& agent = police.addComponent<NavMeshAgent>();
    // An untimed update of zero length runs first with the new agent in the scene.
    level.nav->lateFrame(0.0f);
    int i = 0;
    for (auto _ : state) {
        // A new far corner every few seconds of walking.
        if (i++ % 300 == 0) agent.setDestination(i % 600 ? glm::vec3(20.0f, 0.0f, 20.0f) : glm::vec3(-20.0f, 0.0f, -20.0f));
        level.nav->lateFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CrowdUpdateOneAgent);

void BM_LevelLoadWithNavMesh(benchmark::State& state) {
    Level level;
    // Every load runs the builder again, so the time includes makeLevel creating its objects.
    for (auto _ : state) level.engine.loadNow(0);
}
BENCHMARK(BM_LevelLoadWithNavMesh)->Unit(benchmark::kMillisecond);

/// What every query pays first: bringing 300 colliders in line with their objects.
void BM_SyncOfLevel(benchmark::State& state) {
    Level level;
    // Nothing moves between passes, so this is the cost of a sync that finds the level unchanged.
    for (auto _ : state) level.world->sync();
}
BENCHMARK(BM_SyncOfLevel);

}  // namespace
}  // namespace hb
