/*
 * Gathers the run's facts as they happen, through count, noteWin, handled, earned and seen, and
 * turns them into one LevelWin on the first writeOnce. What comes in after that no longer reaches
 * the records, though count still adds to the time played.
 */
#include "level/RunRecord.h"

#include <cmath>
#include <limits>

#include "platform/replay/BestRuns.h"
#include "shell/LevelRecords.h"
#include "shell/PreferenceKeys.h"

namespace hb {

int RunRecord::levelOfScene(std::string_view scene) {
    for (std::size_t n = 2; n < kSceneNames.size(); ++n)
        if (kSceneNames[n] == scene) return static_cast<int>(n) - 1;
    return 0;
}

void RunRecord::count(double seconds) {
    seconds_ += seconds;
    const int whole = static_cast<int>(seconds_);
    if (whole <= secondsBanked_) return;
    recordPlaySeconds(whole - secondsBanked_);
    secondsBanked_ = whole;
}

void RunRecord::noteWin() {
    if (winSeconds_ < 0.0) winSeconds_ = seconds_;
}

void RunRecord::earned(int cash) {
    // Compared before adding, because signed overflow is undefined. `cash` must not be negative,
    // or the subtraction could overflow itself.
    cash_ = cash_ > std::numeric_limits<int>::max() - cash ? std::numeric_limits<int>::max() : cash_ + cash;
}

std::optional<bool> RunRecord::writeOnce(std::string_view scene, float parTime) {
    if (written_) return std::nullopt;
    written_ = true;
    LevelWin win;
    win.level = levelOfScene(scene);
    const double seconds = winSeconds_ < 0.0 ? seconds_ : winSeconds_;
    win.timeMs = static_cast<int>(std::lround(seconds * 1000.0));
    win.cash = cash_;
    // 0xF is the four item bits together: 1, 2, 4 and 8.
    win.allFourItems = items_ == 0xF;
    win.withinPar = parTime > 0.0f && seconds <= parTime;
    win.unseen = !seen_;
    const bool best = recordWin(win);
    // Level 0 stands for a scene that is no level, so no replay is kept for it.
    if (best && win.level > 0) BestRuns::keep(win.level);
    return best;
}

}  // namespace hb
