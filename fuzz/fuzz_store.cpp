// The save file: any bytes as store.sqlite3, listed as `housebreak store` does, then opened as the game does
// (a bad file is set aside, a fresh store takes its place) and written to.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FuzzFolder.h"
#include "platform/store/PreferenceStore.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path made = hb::fuzz::scratchFolder("store");
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) std::filesystem::remove_all(entry, ec);
    const auto file = folder() / "store.sqlite3";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    // The reports go to stderr by design; here they would only drown the fuzzer's own lines.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    std::freopen("/dev/null", "w", stderr);
    for (const auto& [key, value] : hb::PreferenceStore::openReadOnly(file)->entries()) (void)key, (void)value;
    auto store = hb::PreferenceStore::open(file);
    store->setInt("Coins", store->getInt("Coins") + 1);
    store->setString("GetReward", store->getString("GetReward") + "x");
    store.reset();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    return 0;
}
