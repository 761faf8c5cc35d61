/*
 * Compares the costs of the preference store: writing a value it already holds, reading one, and
 * writing a new one to disk or to memory. The file-backed cases each open their own BenchStore, so
 * no values or write counts carry over between runs.
 */
#include "platform/store/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A store on a real file in a fresh temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        store_ = hb::PreferenceStore::open(folder_ / "store.sqlite3");
    }
    ~BenchStore() {
        // The store must close its file before the folder is deleted; member destruction would
        // come too late, after this body.
        store_.reset();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    hb::PreferenceStore* operator->() { return store_.get(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<hb::PreferenceStore> store_;
};

void BM_SetIntUnchanged(benchmark::State& state) {
    BenchStore store;
    store->setInt("Coins", 5);
    for (auto _ : state) store->setInt("Coins", 5);
    // The one write allowed is the first setInt before the loop; each repeat must leave the count
    // at 1.
    if (store->diskWrites() != 1) state.SkipWithError("an unchanged write reached the disk");
}
BENCHMARK(BM_SetIntUnchanged);

void BM_SetStringUnchanged(benchmark::State& state) {
    BenchStore store;
    store->setString("GetReward", "Coins50");
    for (auto _ : state) store->setString("GetReward", "Coins50");
}
BENCHMARK(BM_SetStringUnchanged);

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    store->setInt("Coins", 5);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("Coins"));
}
BENCHMARK(BM_GetInt);

// Each iteration is one committed, fsynced transaction.
void BM_SetIntChanged(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    // Counting up makes every value differ from the last, so no write can be skipped as unchanged.
    for (auto _ : state) store->setInt("Coins", ++value);
    if (!store->persistent()) state.SkipWithError("the store fell back to memory");
}
BENCHMARK(BM_SetIntChanged)->Unit(benchmark::kMicrosecond);

// The same changing writes without a file: the gap to BM_SetIntChanged is the price of the disk.
void BM_SetIntChangedInMemory(benchmark::State& state) {
    auto store = hb::PreferenceStore::inMemory();
    int value = 0;
    for (auto _ : state) store->setInt("Coins", ++value);
}
BENCHMARK(BM_SetIntChangedInMemory);

}  // namespace
