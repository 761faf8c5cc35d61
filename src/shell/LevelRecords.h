#pragma once
#include <string>

namespace hb {

/// A level's records as the save keeps them; a save without the keys reads as no records.
struct LevelRecord {
    int bestTimeMs = 0;  // 0: never won
    int bestCash = 0;
    int stars = 0;       // kStar* bits earned over every win
};

inline constexpr int kStarWon = 1;
inline constexpr int kStarPar = 2;     // all four items sold or taken within the level's par time
inline constexpr int kStarUnseen = 4;  // won without the police man seeing the player

/// One win as the level saw it.
struct LevelWin {
    int level = 0;        // 1..8
    int timeMs = 0;       // game time from the level's start to the win
    int cash = 0;         // credited in this run
    bool allFourItems = false;
    bool withinPar = false;
    bool unseen = false;
};

/// What the stats screen shows, read afresh from the save.
struct PlayerStats {
    int levelsWon = 0;
    int totalCash = 0;
    int catches = 0;
    int wins = 0;
    int secondsPlayed = 0;
    LevelRecord levels[8];
};

/// The level's records; `level` 1..8.
LevelRecord readRecord(int level);
/// Writes the win's records, never lowering one (a best time only ever gets shorter), and counts the win. True when
/// the win set a new best time (the first win of a level counts).
bool recordWin(const LevelWin& win);
/// Adds whole seconds of game time spent in a level.
void recordPlaySeconds(int seconds);
PlayerStats readStats();

int starCount(int stars);
/// "1:23.4" (minutes, seconds and tenths); "--" for no time.
std::string formatRecordTime(int ms);

}  // namespace hb
