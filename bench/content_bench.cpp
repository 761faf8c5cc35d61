/*
 * Times the scene loader on a JSON level built in memory. The text is put together once, then each
 * pass parses it into a new scene through an asset source that touches no disk.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/content/SceneLoader.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"

namespace hb {
namespace {

// Has one plain number and one object reference, so a load covers both kinds of field.
class BenchLoaderPost : public Behaviour {
    HB_COMPONENT(BenchLoaderPost)
public:
    float height = 0.0f;
    ObjectRef next;
    static void describe(TypeBuilder<BenchLoaderPost>& t) {
        t.field("height", &BenchLoaderPost::height).field("next", &BenchLoaderPost::next);
    }
};
HB_REGISTER(BenchLoaderPost);

// Ignores the path it is asked for and hands out a copy of the same text, so "bench.json" below is
// only a label.
class OneFile : public AssetSource {
public:
    std::string text;
    std::optional<std::string> read(const std::string&, std::string&) const override { return text; }
    std::string displayName(const std::string& relative) const override { return relative; }
};

/// A scene of 500 objects in 50 groups, each holding a behaviour with a forward reference: the size of a level.
void BM_LoadSceneOf500Objects(benchmark::State& state) {
    OneFile source;
    source.text = R"({"objects": [)";
    for (int g = 0; g < 50; ++g) {
        source.text.append(g ? "," : "").append(R"({"name": "G)").append(std::to_string(g)).append(R"(", "children": [)");
        // Nine children and their group make 10 objects, times 50 is 500. Children of G0 name G1,
        // not yet read; those of G49 wrap round to G0.
        for (int i = 0; i < 9; ++i)
            source.text.append(i ? "," : "")
                .append(R"({"name": "P)")
                .append(std::to_string(i))
                .append(R"(", "position": [1, 2, 3], "components": [{"type": "BenchLoaderPost", "height": 2, "next": "G)")
                .append(std::to_string((g + 1) % 50))
                .append(R"("}]})");
        source.text += "]}";
    }
    source.text += "]}";
    const SceneLoader loader(source);
    for (auto _ : state) {
        // A new scene per pass starts empty; making and destroying it is timed too.
        Scene scene("Bench", 0);
        if (auto error = loader.loadFile("bench.json", scene)) state.SkipWithError(error->c_str());
        benchmark::DoNotOptimize(scene.objects().data());
    }
}
BENCHMARK(BM_LoadSceneOf500Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hb
