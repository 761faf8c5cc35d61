// The benchmarks keep what the game caches (navmeshes, baked light, painted materials) in a folder of their own,
// never a player's: $HB_BENCH_CACHE when the caller gives one (bench/report.sh shares one between its runs, so it is
// warm as a player's is), else a new one, removed afterwards.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

int main(int argc, char** argv) {
    std::filesystem::path own;
    if (const char* given = std::getenv("HB_BENCH_CACHE"); given && *given) {
        ::setenv("XDG_CACHE_HOME", given, 1);
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-bench-cache-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 1;
        own = pattern;
        ::setenv("XDG_CACHE_HOME", pattern.c_str(), 1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    if (!own.empty()) std::filesystem::remove_all(own, ec);
    return 0;
}
