/*
 * Keeps records and running totals as integers in the preference store, a level's figures under a
 * stem with the level number appended. Nothing is cached: recordWin reads the held record first
 * and writes only the figures the win improves, then counts the win. Reads turn negative numbers
 * into 0 and drop unknown star bits.
 */
#include "shell/LevelRecords.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

std::string numbered(std::string_view stem, int level) { return std::string(stem) + std::to_string(level); }

}  // namespace

LevelRecord readRecord(int level) {
    LevelRecord r;
    r.bestTimeMs = std::max(0, Preferences::getInt(numbered(kBestTimeStem, level)));
    r.bestCash = std::max(0, Preferences::getInt(numbered(kBestCashStem, level)));
    r.stars = Preferences::getInt(numbered(kStarsStem, level)) & (kStarWon | kStarPar | kStarUnseen);
    return r;
}

bool recordWin(const LevelWin& win) {
    // A level out of range writes nothing and is not counted as a win.
    if (win.level < 1 || win.level > 8) return false;
    const LevelRecord held = readRecord(win.level);
    // 0 means never won in the save, so a win is stored as at least 1 ms.
    const int timeMs = std::max(1, win.timeMs);
    const bool newBest = held.bestTimeMs == 0 || timeMs < held.bestTimeMs;
    if (newBest) Preferences::setInt(numbered(kBestTimeStem, win.level), timeMs);
    if (win.cash > held.bestCash) Preferences::setInt(numbered(kBestCashStem, win.level), win.cash);
    // Stars add up over wins: held 1 plus an unseen win gives 5, and a later plain win keeps 5.
    int stars = held.stars | kStarWon;
    if (win.allFourItems && win.withinPar) stars |= kStarPar;
    if (win.unseen) stars |= kStarUnseen;
    if (stars != held.stars) Preferences::setInt(numbered(kStarsStem, win.level), stars);
    Preferences::addInt(kWinsKey, 1);
    return newBest;
}

void recordPlaySeconds(int seconds) {
    if (seconds > 0) Preferences::addInt(kPlaySecondsKey, seconds);
}

PlayerStats readStats() {
    PlayerStats s;
    for (int level = 1; level <= 8; ++level) {
        s.levels[level - 1] = readRecord(level);
        // A best time above 0 is what marks a level as won.
        if (s.levels[level - 1].bestTimeMs > 0) ++s.levelsWon;
    }
    s.totalCash = std::max(0, Preferences::getInt(kScoreKey));
    s.catches = std::max(0, Preferences::getInt(kCatchesKey));
    s.wins = std::max(0, Preferences::getInt(kWinsKey));
    s.secondsPlayed = std::max(0, Preferences::getInt(kPlaySecondsKey));
    return s;
}

int starCount(int stars) { return std::popcount(static_cast<unsigned>(stars & (kStarWon | kStarPar | kStarUnseen))); }

std::string formatRecordTime(int ms) {
    if (ms <= 0) return "--";
    const int tenths = ms / 100;
    char text[32];
    // 83456 ms is 834 tenths: 834 / 600 is 1 minute, 83 % 60 is 23 seconds, 834 % 10 is 4, giving
    // "1:23.4". Hundredths are cut, not rounded.
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

}  // namespace hb
