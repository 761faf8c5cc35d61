/*
 * Fills the stats panel from a fresh readStats() snapshot when it is opened, then shows it. Small
 * helpers format the play time and each level's best line, and show() writes each text to a child
 * found by name.
 */
#include "shell/StatsPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shell/ClickSound.h"
#include "shell/LevelRecords.h"

namespace hb {
namespace {

// 3725 seconds become "1 h 2 min", dropping the seconds; 125 become "2 min 5 s".
std::string playedText(int seconds) {
    const int hours = seconds / 3600, minutes = seconds / 60 % 60;
    if (hours > 0) return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
    return std::to_string(minutes) + " min " + std::to_string(seconds % 60) + " s";
}

std::string bestText(int level, const LevelRecord& r) {
    std::string line = "Level " + std::to_string(level) + ":  " + formatRecordTime(r.bestTimeMs);
    // A time of 0 or less means no recorded win, so the star count is left off.
    if (r.bestTimeMs <= 0) return line;
    const int stars = starCount(r.stars);
    return line + "  " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
}

}  // namespace

void StatsPanel::describe(TypeBuilder<StatsPanel>& t) {
    t.field("Panel", &StatsPanel::Panel)
        .handler("StatsButton", &StatsPanel::StatsButton)
        .handler("CloseStats", &StatsPanel::CloseStats);
}
HB_REGISTER(StatsPanel);

void StatsPanel::show(std::string_view child, std::string text) {
    SceneObject* o = Panel->descendant(child);
    // A missing child or one without a Text is skipped, so a panel may leave out some figures.
    if (auto* t = o ? o->component<Text>() : nullptr) t->text = std::move(text);
}

void StatsPanel::StatsButton() {
    playClickSound();
    const PlayerStats s = readStats();
    show("LevelsWon", "Levels won: " + std::to_string(s.levelsWon) + " of 8");
    show("TotalCash", "Total cash: " + std::to_string(s.totalCash));
    show("Catches", "Catches: " + std::to_string(s.catches));
    show("Wins", "Wins: " + std::to_string(s.wins));
    show("TimePlayed", "Time played: " + playedText(s.secondsPlayed));
    // Levels count from 1 but the array from 0: "Best1" reads levels[0].
    for (int level = 1; level <= 8; ++level) show("Best" + std::to_string(level), bestText(level, s.levels[level - 1]));
    Panel->setActive(true);
}

void StatsPanel::CloseStats() {
    playClickSound();
    Panel->setActive(false);
}

}  // namespace hb
