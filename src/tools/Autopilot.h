#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "tools/AutopilotState.h"
#include "tools/DoorOpener.h"
#include "tools/PoliceAvoidance.h"
#include "tools/RouteFollower.h"
#include "tools/SaleCounter.h"

namespace hb {

class SceneObject;

/// Plays the loaded heist level to a win the way a player does: drives the car into the parking zone and waits there
/// for the walk, then runs over the navmesh from loot item to loot item, opening each closed door in the way with the
/// door button and taking each item with the pick button. It acts only through the player's intents, the walker's
/// look and the HUD's buttons; installed after the input system, it overrides the devices' intents every frame.
/// This is the planner: it decides each frame which step comes next and leaves the step to its parts (CarDriver,
/// RouteFollower, ItemAim, DoorOpener, PoliceAvoidance, SaleCounter, LootTour), sharing the level's AutopilotState
/// with them. A scene without a level manager is left alone. Game thread.
class Autopilot : public EngineSystem {
public:
    using Outcome = AutopilotState::Outcome;
    /// What the walk is for: the four loot items; the counter, to sell all four items on the sale panels (the phone
    /// last, whose sale wins an ordinary level); first the counter, then the loot (levels 3 and 7, where a sale wins
    /// nothing); or the police man, standing in his way until he catches the walker.
    enum class Goal { Loot, Sale, SaleThenLoot, Caught };
    /// What a frame was spent on: driving to the zone, parked for the hand-over, walking the route, a door (aimed at,
    /// pressed or swinging), hidden from the police man's view, a loot item (aimed at or picked), the sale (the hand-over
    /// point aimed at and picked, then the sell panel's buttons), or waiting for the level to end (all loot taken, or
    /// standing in the police man's way).
    enum class Step { Drive, Park, Walk, OpenDoor, WaitOutPolice, TakeLoot, Sell, AwaitOutcome };

    /// How the levels from now on are played; kept across scene loads. Loot until told otherwise.
    void setGoal(Goal goal) { goal_ = goal; }
    Goal goal() const { return goal_; }

    /// Looks at the level and acts for this frame: intents, look, button presses.
    void input(float realDelta) override;
    /// A new level: starts again from the car.
    void sceneLoaded(Scene& scene) override;

    /// The step of the last frame played; kept once the level is decided.
    Step step() const { return step_; }
    Outcome outcome() const { return state_.outcome; }
    /// Why the level was lost or given up, one line; empty while playing and after a win.
    const std::string& reason() const { return state_.reason; }
    /// Seconds of game time from the level's load to its outcome (or to now while playing).
    double gameTime() const;
    /// Seconds the alarm's countdown still had when the fourth item was taken; negative when it never ran.
    double countdownLeft() const { return countdownLeft_; }
    /// Gives the level up with `why` (the caller's time limit), unless it is already decided.
    void giveUp(const std::string& why) { state_.fail(why); }
    /// Whether the loaded scene is a heist level the autopilot plays.
    bool playing() const { return level_ != nullptr; }

private:
    enum class Phase { Drive, HandOver, Walk };
    enum class Press { None, Door, Pick };

    void fail(const std::string& why) { state_.fail(why); }
    void noteCountdown();
    void checkOutcome();
    void drive();
    void walk(float realDelta);
    /// Presses the button aimed at in the frame before, now that the level manager has seen the aim.
    void pressAimed();
    /// This frame's stop of the tour (a loot item, or the hand-over point whose pick opens the sell panel): true when
    /// the frame is spent on it (aimed at, all taken, or the level failed), false when the walk goes on towards it.
    bool takeNextOnTour();
    /// What aiming at and picking the tour's stop is part of: the loot, or the sale.
    Step pickStep() const { return selling() ? Step::Sell : Step::TakeLoot; }
    /// A frame along the route, and what to do at its end or when stuck on it.
    void walkOn(float realDelta);
    void planTour();
    bool planRoute();
    /// Whether the walk is still for the counter.
    bool selling() const { return goal_ == Goal::Sale || (goal_ == Goal::SaleThenLoot && !salesDone_); }
    /// What the walk is heading for, for the reports.
    std::string headingFor() const;

    Goal goal_ = Goal::Loot;
    SceneObject* level_ = nullptr;
    AutopilotState state_;
    double loadedAt_ = 0.0;
    Phase phase_ = Phase::Drive;
    Step step_ = Step::Drive;
    double phaseSince_ = 0.0;

    std::vector<std::string> tour_;  // loot items still to take, in walking order
    Press pending_ = Press::None;
    int failedPresses_ = 0;
    int replans_ = 0;
    double allTakenAt_ = -1.0;
    double countdownLeft_ = -1.0;
    double plannedAt_ = 0.0;
    bool salesDone_ = false;  // the counter is behind, the loot ahead

    RouteFollower follower_;
    DoorOpener doors_;
    PoliceAvoidance police_;
    SaleCounter sale_;
};

}  // namespace hb
