#pragma once
#include <ostream>
#include <string>

#include "platform/core/EngineSystem.h"
#include "tools/Autopilot.h"
#include "tools/UnlockRules.h"

namespace hb {

class Button;

/// The whole game from a fresh save, played as a new player does: the main menu's play button, the level selection's
/// buttons of the levels its lock icons show open, each level won by the autopilot through the HUD's buttons (by the
/// loot, or by selling all four items at the counter), then the level-won panel's next or main-menu button, until
/// all eight levels are open and won and the finale shows. On the way it gets caught once on purpose and retries,
/// and pauses and resumes once. After each level it prints what came of it and the progress keys, and holds the keys
/// against the unlock rules. Installed after the autopilot; acts only through buttons the player can see, and closes
/// the full-screen ads as he would. Game thread.
class Campaign : public EngineSystem {
public:
    Campaign(Autopilot& pilot, std::ostream& out) : pilot_(pilot), out_(out) {}

    void input(float realDelta) override;
    void sceneLoaded(Scene& scene) override;

    /// The finale was reached, or a step failed.
    bool finished() const { return finished_; }
    /// Every step held.
    bool passed() const { return finished_ && failure_.empty(); }

private:
    void atMenu();
    void atSelection();
    void inLevel(int level);
    void atFinale();
    void pauseOnce();
    void leaveWon(int level);
    /// Presses the named button (or path) if the player can see it; false when he can't or it ignored the press.
    bool press(const std::string& name);
    /// Presses and from then on waits for the scene it loads.
    void pressToLeave(const std::string& name);
    void fail(const std::string& why);
    void say(const std::string& line);

    Autopilot& pilot_;
    std::ostream& out_;
    UnlockRules rules_;
    std::string scene_;
    long sceneFrames_ = 0;
    long totalFrames_ = 0;
    long leftAt_ = -1;       // frame of the press that should load the next scene
    std::string leftBy_;
    std::size_t visit_ = 0;  // the step of the plan now being played
    bool caughtDone_ = false;
    bool retried_ = false;   // this level was loaded by Retry
    long caughtAt_ = -1;
    int pauseStage_ = 0;     // 0 not yet, 1 pause pressed, 2 resumed
    long pauseAt_ = -1;
    long wonAt_ = -1;
    long adFrames_ = 0;      // frames the full-screen ad on screen has shown
    bool finished_ = false;
    std::string failure_;
};

}  // namespace hb
