#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "platform/app/FileLog.h"
#include "platform/app/RingLog.h"
#include "platform/core/Engine.h"
#include "shell/UIManager.h"

namespace hb {
namespace {

/// One frame of a menu scene whose UIManager writes "60" to the memory log and the log file, as the game runs.
void BM_UIManagerFrameLine(benchmark::State& state) {
    RingLog memory;
    const auto file = std::filesystem::temp_directory_path() / ("hb-bench-" + std::to_string(::getpid()) + ".log");
    {
        FileLog disk(file);
        Log::addSink(&memory);
        Log::addSink(&disk);
        Engine engine;
        engine.scenes().setBuildList({{"Menu", "menu.json"}});
        engine.scenes().setBuilder([](const BuildEntry&, Scene& s) -> std::optional<std::string> {
            s.createObject("UIManager").addComponent<UIManager>();
            return std::nullopt;
        });
        engine.loadNow(0);
        engine.frame(1.0f / 60);
        for (auto _ : state) engine.frame(1.0f / 60);
        Log::removeSink(&disk);
        Log::removeSink(&memory);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_UIManagerFrameLine);

}  // namespace
}  // namespace hb
