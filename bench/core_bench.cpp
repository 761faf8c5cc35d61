/*
 * Times Engine::frame over 1000 objects that each carry one trivial behaviour, so the figure is
 * mostly the engine's own cost per behaviour. The scene is made in code by a builder, without a
 * scene file.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace hb {
namespace {

/// A behaviour with a little per-frame work, like most of the game's.
class Spinner : public Behaviour {
    HB_COMPONENT(Spinner)
public:
    float angle = 0.0f;
    static void describe(TypeBuilder<Spinner>& t) { t.field("angle", &Spinner::angle); }
    void onFrame() override { angle += 1.0f; }
};

void BM_FrameOf1000Behaviours(benchmark::State& state) {
    Engine engine;
    engine.scenes().setBuildList({{"Bench", "bench.json"}});
    engine.scenes().setBuilder([](const BuildEntry&, Scene& s) -> std::optional<std::string> {
        for (int i = 0; i < 1000; ++i) s.createObject(std::string("o").append(std::to_string(i))).addComponent<Spinner>();
        return std::nullopt;
    });
    engine.loadNow(0);
    // Runs the first frame after the load untimed, so its one-off work stays out.
    engine.frame(1.0f / 60);
    for (auto _ : state) engine.frame(1.0f / 60);
}
BENCHMARK(BM_FrameOf1000Behaviours);

}  // namespace
}  // namespace hb
