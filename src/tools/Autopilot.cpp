/*
 * Plays a level frame by frame: input() first looks for a panel that ends the level, then runs the
 * current phase, which goes from Drive through HandOver to Walk and not back until the next load.
 * On foot, a tour of object names is turned into a route one stop at a time, and the parts that do
 * the steps share state_. A button takes two frames, the aim in one and the press in the next,
 * with pending_ carrying it over. sceneLoaded() has to find the level before input() does
 * anything, and a decided outcome stops it again.
 */
#include "tools/Autopilot.h"

#include <glm/glm.hpp>

#include "level/LevelManager.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/store/Preferences.h"
#include "platform/vehicle/CarController.h"
#include "shell/PreferenceKeys.h"
#include "tools/CarDriver.h"
#include "tools/ItemAim.h"
#include "tools/LootTour.h"

namespace hb {
namespace {

constexpr float kDriveLimit = 90.0f;     // s of game time to reach the zone
constexpr float kHandOverLimit = 15.0f;  // s parked before the walk must have begun
constexpr int kMaxReplans = 6;
constexpr int kMaxPresses = 4;
constexpr float kWinWait = 3.0f;         // s after the fourth item for the level-won panel
constexpr float kChaseReplan = 0.5f;     // s between new routes to the moving police man
constexpr float kCatchLimit = 90.0f;     // s on foot to get caught

}  // namespace

double Autopilot::gameTime() const {
    // The clock stands still once the level is decided: loaded at 10 s and ended at 95 s, it gives
    // 85 from then on.
    return (state_.outcome == Outcome::Playing ? Time::time : state_.endedAt) - loadedAt_;
}

void Autopilot::sceneLoaded(Scene& scene) {
    // The assignment below puts every field back to its initialiser, the parts included, so a new
    // field needs no reset code. Only the goal is carried over; anything else meant to outlast a
    // level has to be saved here too.
    const Goal goal = goal_;
    *this = Autopilot();
    goal_ = goal;
    loadedAt_ = Time::time;
    phaseSince_ = Time::time;
    SceneObject* manager = scene.find("GameManager");
    auto* level = manager ? manager->component<LevelManager>() : nullptr;
    // The player can still be inactive at the load, as the level begins in the car, so inactive
    // objects are searched as well.
    SceneObject* player = scene.findIncludingInactive("Player");
    state_.walker = player ? player->component<FirstPersonWalker>() : nullptr;
    // level_ stays null here, which is what makes input() and playing() pass the scene over.
    if (!level || !state_.walker) return;
    level_ = manager;
    state_.reach = level->ObjectDetectionDistance;
}

void Autopilot::noteCountdown() {
    const auto* manager = level_->component<LevelManager>();
    // Unless the preference is 1, countdownLeft_ keeps its initial -1, which callers read as a
    // countdown that never ran.
    if (manager && Preferences::getInt(kStartTimerKey) == 1) countdownLeft_ = manager->Timer;
}

void Autopilot::checkOutcome() {
    // The win is tested first, so it stands even if a losing panel is up in the same frame.
    if (shows("CompletePanel")) {
        state_.win();
        return;
    }
    int taken = 0;
    // An item counts as taken once find() no longer returns it: with two of the four still found,
    // `taken` is 2.
    for (const char* name : LootTour::kItems) taken += SceneObject::find(name) ? 0 : 1;
    if (shows("CaughtPanel"))
        fail("caught by the police man at " + where(state_.feet()) + " after " + tenths(gameTime()) + " s, " +
             std::to_string(taken) + " of 4 items taken");
    else if (shows("FailedPanel"))
        fail("the alarm ran out at " + where(state_.feet()) + " after " + tenths(gameTime()) + " s, " +
             std::to_string(taken) + " of 4 items taken");
}

void Autopilot::input(float realDelta) {
    if (!level_ || state_.outcome != Outcome::Playing) return;
    checkOutcome();
    if (state_.outcome != Outcome::Playing) return;
    switch (phase_) {
    case Phase::Drive: drive(); return;
    case Phase::HandOver:
        step_ = Step::Park;
        standStill();
        if (state_.walker->onScreen()) {
            phase_ = Phase::Walk;
            phaseSince_ = Time::time;
            planTour();
        } else if (secondsSince(phaseSince_) > kHandOverLimit) {
            fail("parked in the zone for " + tenths(kHandOverLimit) + " s, but the walk never began");
        }
        return;
    case Phase::Walk: walk(realDelta); return;
    }
}

void Autopilot::drive() {
    step_ = Step::Drive;
    SceneObject* car = SceneObject::find("Car");
    SceneObject* zone = SceneObject::find("End Point");
    auto* controller = car ? car->component<CarController>() : nullptr;
    Collider* box = zone ? zone->component<Collider>() : nullptr;
    if (!controller || !box) {
        // The car went with the parking sequence before we saw it stand still: the hand-over is under way.
        phase_ = Phase::HandOver;
        phaseSince_ = Time::time;
        standStill();
        return;
    }
    Intents::walk() = {};
    Intents::drive() = CarDriver::steer(*controller, *box);
    if (CarDriver::parked(*controller, *box)) {
        phase_ = Phase::HandOver;
        // The 15 s hand-over limit counts from here, not from the start of the drive.
        phaseSince_ = Time::time;
        // Keep the brakes on while the bar fills: a car left rolling could leave the zone.
        Intents::drive() = DriveIntent{0.0f, 1.0f, 0.0f};
        return;
    }
    // Tested after parked(), so a car that comes to rest in the very frame the limit runs out
    // still goes on to the hand-over.
    if (secondsSince(phaseSince_) > kDriveLimit)
        fail("the car did not stop in the parking zone within " + tenths(kDriveLimit) + " s (it is " +
             tenths(glm::distance(car->transform.position(), box->worldCenter())) + " m from its middle)");
}

void Autopilot::planTour() {
    // The tour stays empty for this goal, and headingFor() relies on that to name the police man
    // in the reports.
    if (goal_ == Goal::Caught) {
        planRoute();
        return;
    }
    if (selling()) {
        tour_ = {"End Point1"};
        planRoute();
        return;
    }
    std::vector<std::string> tour = LootTour::shortest(state_);
    // shortest() can itself fail the level; its result is then dropped and no route is planned.
    if (state_.outcome != Outcome::Playing) return;
    tour_ = std::move(tour);
    planRoute();
}

// False means that the level has just been failed. With no stop left, or one that is already gone,
// it returns true without finding a path, and takeNextOnTour() sorts that out.
bool Autopilot::planRoute() {
    follower_.restart(state_);
    plannedAt_ = Time::time;
    if (goal_ == Goal::Caught) {
        const auto spot = PoliceAvoidance::inHisWay();
        if (!spot) {
            fail("no floor in the police man's way to be caught on");
            return false;
        }
        state_.route = NavigationSystem::current()->findPath(state_.feet(), *spot);
        return true;
    }
    if (tour_.empty()) return true;
    const SceneObject* item = SceneObject::find(tour_.front());
    if (!item) return true;
    // The spot is chosen from where the walker stands now, so planning again from elsewhere can
    // lead to a different spot by the same item.
    const LootTour::Spot spot = LootTour::spotFor(state_, *item, state_.feet());
    if (!spot.found) {
        fail("no way from " + where(state_.feet()) + " to a spot within reach of '" + tour_.front() + "'");
        return false;
    }
    state_.route = NavigationSystem::current()->findPath(state_.feet(), spot.feet);
    if (state_.route.empty()) {
        fail("no route from " + where(state_.feet()) + " to " + where(spot.feet) + " by '" + tour_.front() + "'");
        return false;
    }
    return true;
}

std::string Autopilot::headingFor() const { return tour_.empty() ? "PoliceMan" : tour_.front(); }

// Each frame on foot, the first step that applies: the press aimed at in the frame before, a door swinging open, the
// counter, the loot (or the police man, for a level lost on purpose), a closed door ahead, the police man's view
// ahead, and else the route.
void Autopilot::walk(float realDelta) {
    // Both intents are cleared before anything else, so a step that returns early leaves the
    // walker standing, with no input left over from the frame before.
    Intents::drive() = {};
    Intents::walk() = {};
    if (pending_ != Press::None) return pressAimed();
    if (const DoorOpener::Swing swing = doors_.wait(state_); swing != DoorOpener::Swing::None) {
        step_ = Step::OpenDoor;
        // With the door open, the way is planned afresh from where the walker waited.
        if (swing == DoorOpener::Swing::Open) planRoute();
        return;
    }
    step_ = Step::Walk;
    if (selling() && (sale_.allPressed() || shows("SellPanel"))) {
        step_ = Step::Sell;
        if (sale_.sell(state_, goal_ == Goal::SaleThenLoot) == SaleCounter::Sale::Done) {
            // Must be set before planTour(), which asks selling(): with SaleThenLoot it would
            // otherwise plan the way to the counter again instead of the loot.
            salesDone_ = true;
            planTour();
        }
        return;
    }
    if (goal_ == Goal::Caught) {
        if (secondsSince(phaseSince_) > kCatchLimit)
            return fail("not caught within " + tenths(kCatchLimit) + " s on foot");
        // He keeps moving, so the route goes stale and is replaced after half a second; a failed
        // plan has already ended the level.
        if (secondsSince(plannedAt_) > kChaseReplan && !planRoute()) return;
    } else if (takeNextOnTour()) {
        return;
    }
    if (doors_.aimAtDoorAhead(state_)) {
        step_ = Step::OpenDoor;
        pending_ = Press::Door;
        return;
    }
    // Skipped when the aim is to be caught, since hiding from him would work against it.
    if (goal_ != Goal::Caught && police_.waitHere(state_)) {
        // Face the way on while waiting, ready to run.
        step_ = Step::WaitOutPolice;
        follower_.faceAhead(state_, realDelta);
        follower_.holdProgress();
        return;
    }
    walkOn(realDelta);
}

void Autopilot::pressAimed() {
    const Press what = pending_;
    // Cleared whether or not the press works: walk() returns here as long as a press is pending,
    // so a refused one could never be aimed again.
    pending_ = Press::None;
    step_ = what == Press::Door ? Step::OpenDoor : pickStep();
    const bool took = pressAsPlayer(what == Press::Door ? "DoorButton" : "PickItemsButton");
    if (took && what == Press::Door) {
        doors_.pressed();
        return;
    }
    if (took) {
        failedPresses_ = 0;
        return;
    }
    // The first three refused presses let the walker aim anew; the fourth fails the level.
    if (++failedPresses_ >= kMaxPresses) {
        fail(std::string(what == Press::Door ? "the door button" : "the pick button") +
             " stays off while the walker at " + where(state_.feet()) + " aims at " + ItemAim::report(state_));
        return;
    }
    doors_.pressRefused();
}

bool Autopilot::takeNextOnTour() {
    // Stops that are gone drop off the front: {A, B} with A taken becomes {B}, with a new route
    // and a fresh count of replans. True after a failed plan ends the frame, as the level is over.
    while (!tour_.empty() && !SceneObject::find(tour_.front())) {
        tour_.erase(tour_.begin());
        replans_ = 0;
        if (!planRoute()) return true;
    }
    if (tour_.empty()) {
        step_ = Step::AwaitOutcome;
        // The negative start value marks the first frame with nothing left, so the time and the
        // countdown are noted once and the wait for the panel is measured from there.
        if (allTakenAt_ < 0.0) {
            allTakenAt_ = Time::time;
            noteCountdown();
        }
        if (secondsSince(allTakenAt_) > kWinWait) fail("all four items taken, but no level-won panel");
        return true;
    }
    // find() can't be null here, because the loop above ends with a stop only if it was just
    // found.
    if (ItemAim::at(state_, *SceneObject::find(tour_.front()))) {
        step_ = pickStep();
        pending_ = Press::Pick;
        return true;
    }
    return false;
}

void Autopilot::walkOn(float realDelta) {
    switch (follower_.follow(state_, realDelta)) {
    case RouteFollower::Leg::Walking: return;
    case RouteFollower::Leg::Arrived:
        // In his way: stand and face him until he comes.
        if (goal_ == Goal::Caught) {
            step_ = Step::AwaitOutcome;
            if (const SceneObject* police = SceneObject::find("PoliceMan"))
                follower_.face(state_, police->transform.position(), realDelta);
            follower_.holdProgress();
            return;
        }
        // At the spot and still out of reach: look again from here.
        if (++replans_ > kMaxReplans)
            return fail("at " + where(state_.feet()) + " by '" + headingFor() +
                        "' the walker can't take it: the aim meets " + ItemAim::report(state_));
        planRoute();
        return;
    case RouteFollower::Leg::Stuck:
        // Shares its count with the arrivals out of reach above: six new routes are allowed in
        // all, and the seventh setback gives up, unless takeNextOnTour() has cleared the count in
        // between.
        if (++replans_ > kMaxReplans)
            return fail("stuck at " + where(state_.feet()) + " on the way to '" + headingFor() + "'");
        planRoute();
        return;
    }
}

}  // namespace hb
