/*
 * Measures a run against the score and time taken in onStart. Each late frame moves the clock on
 * until an outcome panel has shown; while one is up, its text is rewritten from the current score
 * and item count.
 */
#include "level/RunFacts.h"

#include <algorithm>
#include <cmath>

#include "level/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void RunFacts::describe(TypeBuilder<RunFacts>& t) {
    t.field("CompletePanel", &RunFacts::CompletePanel)
        .field("CaughtPanel", &RunFacts::CaughtPanel)
        .field("FailedPanel", &RunFacts::FailedPanel)
        .field("CompleteFacts", &RunFacts::CompleteFacts)
        .field("CaughtFacts", &RunFacts::CaughtFacts)
        .field("FailedFacts", &RunFacts::FailedFacts);
}
HB_REGISTER(RunFacts);

void RunFacts::onStart() {
    startScore_ = Preferences::getInt(kScoreKey);
    startTime_ = Time::time;
}

void RunFacts::onLateFrame() {
    bool anyShown = false;
    for (const Outcome& o : outcomes()) anyShown = anyShown || (o.panel->get() && o.panel->get()->activeInScene());
    // Timed before the latch is set, so the frame that first shows a panel still counts and later
    // ones don't. The latch holds even if the panel closes again.
    if (!stopped_) seconds_ = Time::time - startTime_;
    stopped_ = stopped_ || anyShown;
    if (!anyShown) return;
    const LevelManager* level = object().scene().findFirst<LevelManager>();
    const int total = Preferences::getInt(kScoreKey);
    // The cash is a difference of scores: a start of 3400 and a total of 4600 give 1200. Without a
    // level manager the items read 0.
    const std::string text = line(seconds_, level ? level->itemsTaken() : 0, total - startScore_, total);
    for (const Outcome& o : outcomes())
        if (Text* facts = o.facts->component(); facts && o.panel->get() && o.panel->get()->activeInScene())
            facts->text = text;
}

std::string RunFacts::line(double seconds, int items, int cashThisLevel, int total) {
    // Rounded before it is split, so 59.6 s becomes 60 and reads 1:00, not 0:60.
    const long whole = std::lround(std::max(0.0, seconds));
    const std::string ss = std::to_string(whole % 60);
    return "Time " + std::to_string(whole / 60) + ":" + (ss.size() < 2 ? "0" + ss : ss) + "   Items " +
           std::to_string(items) + " of 4   Cash this level " + std::to_string(cashThisLevel) + "   Total " +
           std::to_string(total);
}

}  // namespace hb
