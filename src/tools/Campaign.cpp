#include "tools/Campaign.h"

#include "platform/ads/AdScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/PreferenceKeys.h"
#include "tools/AutopilotState.h"
#include "tools/ProgressKeys.h"

namespace hb {
namespace {

using Goal = Autopilot::Goal;

/// One level of the campaign: how it is reached, how it is won and how it is left.
struct Visit {
    int level;
    bool fromSelection;  // its button on the level selection screen; else the previous level's next button
    Goal win;            // Loot; Sale: all four items sold, the phone last (only the ordinary levels win so); or
                         // SaleThenLoot
    bool leaveByNext;    // the level-won panel's next button; else its main-menu button
};

// Laid out so the unlock rules open every level on the way: the loot of level 1 opens 2, a phone sale with level 2
// open opens 3, the loot of 3 opens 4, a phone sale with 4 open opens 5, the loot of 5 with 4 open opens 6, a phone
// sale with 6 open opens 7, the loot of 7 opens 8.
constexpr Visit kPlan[] = {
    {1, true, Goal::Loot, false}, {2, true, Goal::Sale, true}, {3, false, Goal::SaleThenLoot, false},
    {4, true, Goal::Sale, true},  {5, false, Goal::Loot, false}, {6, true, Goal::Sale, true},
    {7, false, Goal::SaleThenLoot, false}, {8, true, Goal::Sale, true},
};
constexpr std::size_t kVisits = std::size(kPlan);
constexpr int kCaughtIn = 1;  // the level where the campaign is caught once on purpose, then retries
constexpr int kPausedIn = 2;  // the level where it pauses and resumes once

constexpr long kSettle = 30;              // frames a screen shows before the campaign presses on it
constexpr long kShowOutcome = 90;         // frames an outcome panel shows before its button is pressed
constexpr long kLoadLimit = 600;          // frames a pressed button may take to bring its scene
constexpr long kPauseFor = 45;            // frames the pause panel stays up
constexpr long kRetryCheck = 30;          // frames into a retried level when it must be running
constexpr long kFrameLimit = 60L * 60 * 40;  // 40 minutes of frames for the whole campaign
constexpr double kLevelLimit = 300.0;        // s of game time a level may take

constexpr const char* kFinale = "The End";

/// 1..8 for a level scene, else 0.
int levelOf(const std::string& scene) {
    for (int level = 1; level <= 8; ++level)
        if (kSceneNames[static_cast<std::size_t>(level) + 1] == scene) return level;
    return 0;
}

/// Whether the level selection screen shows level N's lock icon (the image on the first child of the object "N").
bool lockShown(int level) {
    const SceneObject* holder = SceneObject::find(std::to_string(level));
    const SceneObject* icon = holder ? holder->child(0) : nullptr;
    const Image* image = icon ? icon->component<Image>() : nullptr;
    return image && image->enabled;
}

std::string storedProgress() {
    return progressLine([](std::string_view key) { return Preferences::getInt(key); });
}

}  // namespace

void Campaign::sceneLoaded(Scene& scene) {
    const std::string previous = scene_;
    scene_ = scene.name();
    retried_ = leftBy_ == "CaughtPanel/Retry" && previous == scene_;
    sceneFrames_ = 0;
    leftAt_ = -1;
    leftBy_.clear();
    wonAt_ = -1;
    caughtAt_ = -1;
}

void Campaign::say(const std::string& line) {
    out_ << "campaign: " << line << "\n";
    out_.flush();
}

void Campaign::fail(const std::string& why) {
    if (finished_) return;
    failure_ = why;
    finished_ = true;
    say("FAILED: " + why);
}

bool Campaign::press(const std::string& name) {
    SceneObject* o = Engine::current().scene().findPath(name);
    if (!o || !o->activeInScene()) o = SceneObject::find(name);
    Button* button = o ? o->component<Button>() : nullptr;
    return button && button->visibleToPlayer() && button->press();
}

void Campaign::pressToLeave(const std::string& name) {
    if (!press(name)) return fail("in '" + scene_ + "' the button '" + name + "' is not there or did not answer");
    leftAt_ = sceneFrames_;
    leftBy_ = name;
}

void Campaign::input(float) {
    if (finished_) return;
    ++sceneFrames_;
    if (++totalFrames_ > kFrameLimit) return fail("the campaign ran past " + std::to_string(kFrameLimit) + " frames");
    // A full-screen ad covers the game: the player looks at it a moment, then closes it with its X.
    if (AdScreen::get().fullScreen()) {
        if (++adFrames_ >= kSettle) {
            AdScreen::get().close();
            adFrames_ = 0;
        }
        return;
    }
    if (leftAt_ >= 0) {
        if (sceneFrames_ - leftAt_ > kLoadLimit)
            fail("'" + leftBy_ + "' in '" + scene_ + "' brought no scene within " + std::to_string(kLoadLimit) +
                 " frames");
        return;
    }
    if (scene_ == "Main Menu") return atMenu();
    if (scene_ == "Level Selection") return atSelection();
    if (scene_ == kFinale) return atFinale();
    if (const int level = levelOf(scene_)) return inLevel(level);
    fail("reached the scene '" + scene_ + "', which is no step of the campaign");
}

void Campaign::atMenu() {
    if (sceneFrames_ < kSettle) return;
    if (visit_ >= kVisits || !kPlan[visit_].fromSelection)
        return fail("back at the main menu where the plan goes on inside the levels");
    pressToLeave("playbutton");
}

void Campaign::atSelection() {
    if (sceneFrames_ < kSettle) return;
    if (visit_ >= kVisits || !kPlan[visit_].fromSelection) return fail("at the level selection out of turn");
    // The lock icons must show what the unlock rules say.
    for (int level = 2; level <= 8; ++level)
        if (lockShown(level) == rules_.open(level))
            return fail("the lock icon of level " + std::to_string(level) + (lockShown(level) ? " shows" : " is hidden") +
                        ", but by the unlock rules the level is " + (rules_.open(level) ? "open" : "locked"));
    const int level = kPlan[visit_].level;
    if (!rules_.open(level)) return fail("level " + std::to_string(level) + " is still locked at its turn");
    rules_.startedFromSelection(level);
    pressToLeave("Button" + std::to_string(level));
}

void Campaign::inLevel(int level) {
    if (visit_ >= kVisits || kPlan[visit_].level != level)
        return fail("reached level " + std::to_string(level) + " out of turn");
    const Visit& visit = kPlan[visit_];
    if (sceneFrames_ == 1) pilot_.setGoal(level == kCaughtIn && !caughtDone_ ? Goal::Caught : visit.win);
    if (retried_ && sceneFrames_ == kRetryCheck) {
        if (Time::scale != 1.0f) return fail("level " + std::to_string(level) + " came back from Retry frozen");
        say("level " + std::to_string(level) + " retried: it runs again (time scale 1)");
    }
    if (level == kPausedIn && pauseStage_ < 2) pauseOnce();
    if (finished_) return;

    if (pilot_.outcome() == Autopilot::Outcome::Playing && pilot_.gameTime() > kLevelLimit)
        pilot_.giveUp("not decided within " + tenths(kLevelLimit) + " s of game time");
    switch (pilot_.outcome()) {
    case Autopilot::Outcome::Playing: return;
    case Autopilot::Outcome::Won: return leaveWon(level);
    case Autopilot::Outcome::Failed:
        if (pilot_.goal() == Goal::Caught && shows("CaughtPanel")) {
            if (caughtAt_ < 0) {
                caughtAt_ = sceneFrames_;
                caughtDone_ = true;
                say("level " + std::to_string(level) + " caught on purpose after " + tenths(pilot_.gameTime()) +
                    " s of game time; progress: " + storedProgress());
            }
            if (sceneFrames_ - caughtAt_ < kShowOutcome) return;
            pilot_.setGoal(visit.win);
            return pressToLeave("CaughtPanel/Retry");
        }
        return fail("level " + std::to_string(level) + ": " + pilot_.reason());
    }
}

void Campaign::pauseOnce() {
    if (pauseStage_ == 0) {
        // On foot, when the HUD with its pause button is up.
        if (pilot_.outcome() != Autopilot::Outcome::Playing || !press("PauseButton")) return;
        if (Time::scale != 0.0f || !shows("PausePanel")) return fail("the pause button did not pause the level");
        pauseStage_ = 1;
        pauseAt_ = sceneFrames_;
        return;
    }
    if (sceneFrames_ - pauseAt_ < kPauseFor) return;
    if (!press("PausePanel/Resume")) return fail("the pause panel's resume button is not there or did not answer");
    if (Time::scale != 1.0f || shows("PausePanel")) return fail("resume left the level paused");
    pauseStage_ = 2;
    say("level " + std::to_string(kPausedIn) + " paused and resumed");
}

void Campaign::leaveWon(int level) {
    const Visit& visit = kPlan[visit_];
    if (wonAt_ < 0) {
        wonAt_ = sceneFrames_;
        if (visit.win != Goal::Loot) rules_.phoneSold(level);
        if (visit.win != Goal::Sale) rules_.wonByLoot(level);
        const std::string found = storedProgress();
        const char* how = visit.win == Goal::Sale   ? "by selling all four items"
                          : visit.win == Goal::Loot ? "by the loot"
                                                    : "by the loot after selling all four items";
        say("level " + std::to_string(level) + " won " + how + " in " +
            tenths(pilot_.gameTime()) + " s of game time; progress: " + found);
        if (found != rules_.line()) return fail("the progress keys read \"" + found + "\", the unlock rules say \"" +
                                                rules_.line() + "\"");
    }
    if (sceneFrames_ - wonAt_ < kShowOutcome) return;
    ++visit_;
    pressToLeave(visit.leaveByNext ? "CompletePanel/NextButton" : "CompletePanel/MainButton");
}

void Campaign::atFinale() {
    if (visit_ != kVisits) return fail("the finale came before every level was won");
    for (int level = 2; level <= 8; ++level)
        if (Preferences::getInt(kUnlockKeys[static_cast<std::size_t>(level) - 2]) != 1)
            return fail("the finale came with level " + std::to_string(level) + " still locked");
    finished_ = true;
    say("the finale reached: all eight levels open and won; progress: " + storedProgress());
}

}  // namespace hb
