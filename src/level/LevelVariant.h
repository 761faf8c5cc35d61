#pragma once
#include <string_view>

namespace hb {

/// What the level after a win opens, as the completion sequence decides it.
enum class CompletionUnlock {
    /// "Level1" pending: "Level1" = 0 and "Level2" = 1; else "Level4" open: "Level6" = 1; else "Level5" = 1.
    ByProgress,
    Level4,
    Level8,
};

/// Where the three level managers part ways. Everything not listed here is the same in all of them.
struct LevelVariant {
    /// The ordinary levels (1, 2, 4, 5, 6, 8): the sell-point door, the door and pick hints, the footprints,
    /// `ScoreImage` on the sell panel, and the completion latch in `j` instead of `i`.
    bool ordinary;
    /// The completion sequence lifts the time limit (sets `Timer` to 10000).
    bool completionLiftsTimer;
    CompletionUnlock unlock;
};

inline constexpr LevelVariant kOrdinaryLevel{true, true, CompletionUnlock::ByProgress};
inline constexpr LevelVariant kLevel3{false, true, CompletionUnlock::Level4};
inline constexpr LevelVariant kLevel7{false, false, CompletionUnlock::Level8};

/// The door-table entry of the sell-point door, after the sixteen register keys (ordinary levels only).
inline constexpr int kSellPointDoorEntry = 16;

}  // namespace hb
