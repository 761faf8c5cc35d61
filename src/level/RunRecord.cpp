#include "level/RunRecord.h"

#include <cmath>
#include <limits>

#include "shell/LevelRecords.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

/// 1..8 for a level scene, 0 for any other (a test's scene).
int levelOfScene(std::string_view scene) {
    for (std::size_t n = 2; n < kSceneNames.size(); ++n)
        if (kSceneNames[n] == scene) return static_cast<int>(n) - 1;
    return 0;
}

}  // namespace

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
    win.allFourItems = items_ == 0xF;
    win.withinPar = parTime > 0.0f && seconds <= parTime;
    win.unseen = !seen_;
    return recordWin(win);
}

}  // namespace hb
