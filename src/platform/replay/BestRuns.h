#pragma once
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/replay/ReplayFile.h"

namespace hb {

/// The replay of each level's best run, kept so a ghost can follow it: one file a level under the cache folder,
/// replaced by the next best. Game thread.
struct BestRuns {
    /// Set by a run that records: keeps the replay of the level's stay so far as its best run (at the frame's end).
    static inline std::function<void(int level)> keeper;
    /// A level was won in a new best time.
    static void keep(int level) {
        if (keeper) keeper(level);
    }
    static std::filesystem::path file(int level);
    /// The level's best run when there is one this build can follow (a track to show); else nothing: a damaged
    /// file, another build's, or none is no ghost.
    static std::optional<Replay> read(int level);
};

}  // namespace hb
