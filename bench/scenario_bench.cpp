#include <benchmark/benchmark.h>

#include "tools/ScenarioLog.h"

namespace hb {
namespace {

/// The per-frame lines a level logs ("60", "True"), as the scenario runner counts them.
void BM_ScenarioLogRepeatedLine(benchmark::State& state) {
    scenario::ScenarioLog log;
    log.write(LogLevel::Info, "True");
    for (auto _ : state) log.write(LogLevel::Info, "True");
}
BENCHMARK(BM_ScenarioLogRepeatedLine);

}  // namespace
}  // namespace hb
