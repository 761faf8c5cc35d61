#include "tools/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include <glm/glm.hpp>

#include "level/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "shell/PreferenceKeys.h"
#include "tools/CarDriver.h"
#include "tools/PoliceWatch.h"

namespace hb {
namespace {

constexpr const char* kLoot[] = {"Our 1st Item", "Our 2nd Item", "Our 3rd Item", "Our 4th Item"};

constexpr float kDriveLimit = 90.0f;     // s of game time to reach the zone
constexpr float kHandOverLimit = 15.0f;  // s parked before the walk must have begun
constexpr float kCornerReached = 0.4f;   // m: a route corner this close is passed
constexpr float kDoorStop = 1.7f;        // m before a closed door where the walker stops to open it
constexpr float kLookAhead = 3.0f;       // m of route searched for closed doors
constexpr float kReachSlack = 0.4f;      // m kept inside the level manager's reach
constexpr float kTurnRate = 720.0f;      // degrees/s the view turns
constexpr float kStuckTime = 1.5f;       // s without progress before a new route
constexpr float kStuckDistance = 0.3f;   // m that count as progress
constexpr int kMaxReplans = 6;
constexpr int kMaxPresses = 4;
constexpr float kDoorOpenLimit = 3.0f;   // s for a door to swing open
constexpr float kWinWait = 3.0f;         // s after the fourth item for the level-won panel
constexpr float kWatchAhead = 6.0f;      // s of the route ahead checked against the police man's view
constexpr float kWatchStep = 0.5f;       // m between the route's checked points
constexpr float kSightMargin = 0.6f;     // m kept clear of his rays
constexpr float kMostWait = 15.0f;       // s looked ahead for a clear moment to go
constexpr float kWaitStep = 0.25f;       // s
constexpr float kDoorDelay = 1.2f;       // s a closed door on the way holds the walker up
constexpr float kLate = 0.7f;            // s the run may fall behind its plan
constexpr float kChaseReplan = 0.5f;     // s between new routes to the moving police man
constexpr float kInHisWay = 2.5f;        // m ahead of the police man where the walker waits to be seen
constexpr float kCatchLimit = 90.0f;     // s on foot to get caught
constexpr float kPanelGone = 0.1f;       // s for an emptied sell panel to close
constexpr const char* kSaleButtons[] = {"FruitPanelButton", "BooksPanelButton", "StatuePanelButton",
                                        "PhonePanelButton"};

/// A number with one decimal, for the reports.
std::string tenths(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string where(const glm::vec3& p) {
    return std::string("(").append(tenths(p.x)).append(", ").append(tenths(p.y)).append(", ").append(tenths(p.z)).append(")");
}

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool within(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

bool shows(const char* name) {
    const SceneObject* o = SceneObject::find(name);
    return o && o->activeInScene();
}

Collider* colliderOf(const SceneObject& o) { return o.componentInChildren<Collider>(true); }

}  // namespace

double Autopilot::gameTime() const { return (outcome_ == Outcome::Playing ? Time::time : endedAt_) - loadedAt_; }

float Autopilot::since(double stamp) const { return static_cast<float>(Time::time - stamp); }

void Autopilot::sceneLoaded(Scene& scene) {
    const Goal goal = goal_;
    *this = Autopilot();
    goal_ = goal;
    loadedAt_ = Time::time;
    phaseSince_ = Time::time;
    SceneObject* manager = scene.find("GameManager");
    auto* level = manager ? manager->component<LevelManager>() : nullptr;
    SceneObject* player = scene.findIncludingInactive("Player");
    walker_ = player ? player->component<FirstPersonWalker>() : nullptr;
    if (!level || !walker_) return;
    level_ = manager;
    reach_ = level->ObjectDetectionDistance;
}

void Autopilot::fail(const std::string& why) {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::Failed;
    reason_ = why;
    endedAt_ = Time::time;
    standStill();
}

void Autopilot::noteCountdown() {
    const auto* manager = level_->component<LevelManager>();
    if (manager && Preferences::getInt(kStartTimerKey) == 1) countdownLeft_ = manager->Timer;
}

void Autopilot::giveUp(const std::string& why) { fail(why); }

void Autopilot::standStill() {
    Intents::walk = {};
    Intents::drive = {};
}

glm::vec3 Autopilot::feet() const { return walker_->transform().position(); }

glm::vec3 Autopilot::eye() const {
    const Camera* cam = walker_->camera();
    return cam ? cam->transform().position() : feet() + glm::vec3(0.0f, 1.6f, 0.0f);
}

void Autopilot::checkOutcome() {
    if (shows("CompletePanel")) {
        outcome_ = Outcome::Won;
        endedAt_ = Time::time;
        standStill();
        return;
    }
    int taken = 0;
    for (const char* name : kLoot) taken += SceneObject::find(name) ? 0 : 1;
    if (shows("CaughtPanel"))
        fail("caught by the police man at " + where(feet()) + " after " + tenths(gameTime()) + " s, " +
             std::to_string(taken) + " of 4 items taken");
    else if (shows("FailedPanel"))
        fail("the alarm ran out at " + where(feet()) + " after " + tenths(gameTime()) + " s, " +
             std::to_string(taken) + " of 4 items taken");
}

void Autopilot::input(float realDelta) {
    if (!level_ || outcome_ != Outcome::Playing) return;
    checkOutcome();
    if (outcome_ != Outcome::Playing) return;
    switch (phase_) {
    case Phase::Drive: drive(); return;
    case Phase::HandOver:
        standStill();
        if (walker_->onScreen()) {
            phase_ = Phase::Walk;
            phaseSince_ = Time::time;
            planTour();
        } else if (since(phaseSince_) > kHandOverLimit) {
            fail("parked in the zone for " + tenths(kHandOverLimit) + " s, but the walk never began");
        }
        return;
    case Phase::Walk: walk(realDelta); return;
    }
}

void Autopilot::drive() {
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
    Intents::walk = {};
    Intents::drive = CarDriver::steer(*controller, *box);
    if (CarDriver::parked(*controller, *box)) {
        phase_ = Phase::HandOver;
        phaseSince_ = Time::time;
        // Keep the brakes on while the bar fills: a car left rolling could leave the zone.
        Intents::drive = DriveIntent{0.0f, 1.0f, 0.0f};
        return;
    }
    if (since(phaseSince_) > kDriveLimit)
        fail("the car did not stop in the parking zone within " + tenths(kDriveLimit) + " s (it is " +
             tenths(glm::distance(car->transform.position(), box->worldCenter())) + " m from its middle)");
}

Autopilot::Spot Autopilot::spotFor(const SceneObject& item, const glm::vec3& from) const {
    Spot best;
    const NavigationSystem* nav = NavigationSystem::current();
    const Collider* collider = colliderOf(item);
    if (!nav || !collider) return best;
    const glm::vec3 target = collider->worldCenter();
    const float eyeHeight = eye().y - feet().y;
    constexpr int kDirections = 16;
    for (float radius : {0.9f, 1.3f, 1.8f}) {
        for (int i = 0; i < kDirections; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
            const glm::vec3 probe = target + glm::vec3(std::sin(a) * radius, -0.8f, std::cos(a) * radius);
            const auto ground = nav->nearestPoint(probe, 0.5f);
            if (!ground || flatDistance(*ground, probe) > 0.35f || ground->y > target.y + 0.1f) continue;
            if (aimPoints(item, *ground + glm::vec3(0.0f, eyeHeight, 0.0f)).empty()) continue;
            const auto length = nav->pathLength(from, *ground);
            if (!length) continue;
            if (!best.found || *length < best.length) best = {*ground, *length, true};
        }
        if (best.found) return best;
    }
    return best;
}

void Autopilot::planTour() {
    if (goal_ == Goal::Caught) {
        planRoute();
        return;
    }
    if (selling()) {
        tour_ = {"End Point1"};
        planRoute();
        return;
    }
    std::vector<std::string> items;
    std::vector<glm::vec3> spots;
    for (const char* name : kLoot) {
        const SceneObject* item = SceneObject::find(name);
        if (!item) continue;
        const Spot spot = spotFor(*item, feet());
        if (!spot.found) {
            fail(std::string("no floor within reach of '") + name + "' that the walker can get to from " + where(feet()) +
                 " with a clear view of it");
            return;
        }
        items.push_back(name);
        spots.push_back(spot.feet);
    }
    // Four items make 24 orders: take the shortest walk.
    const NavigationSystem* nav = NavigationSystem::current();
    const auto leg = [&](const glm::vec3& a, const glm::vec3& b) {
        return nav->pathLength(a, b).value_or(std::numeric_limits<float>::max() / 8.0f);
    };
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::size_t> best = order;
    float bestLength = std::numeric_limits<float>::max();
    do {
        float length = 0.0f;
        glm::vec3 at = feet();
        for (std::size_t i : order) {
            length += leg(at, spots[i]);
            at = spots[i];
        }
        if (length < bestLength) {
            bestLength = length;
            best = order;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    tour_.clear();
    for (std::size_t i : best) tour_.push_back(items[i]);
    planRoute();
}

bool Autopilot::planRoute() {
    route_.clear();
    corner_ = 0;
    progressMark_ = feet();
    progressSince_ = Time::time;
    plannedAt_ = Time::time;
    if (goal_ == Goal::Caught) {
        glm::vec3 spot;
        if (!policeAhead(spot)) {
            fail("no floor in the police man's way to be caught on");
            return false;
        }
        route_ = NavigationSystem::current()->findPath(feet(), spot);
        return true;
    }
    if (tour_.empty()) return true;
    const SceneObject* item = SceneObject::find(tour_.front());
    if (!item) return true;
    const Spot spot = spotFor(*item, feet());
    if (!spot.found) {
        fail("no way from " + where(feet()) + " to a spot within reach of '" + tour_.front() + "'");
        return false;
    }
    route_ = NavigationSystem::current()->findPath(feet(), spot.feet);
    if (route_.empty()) {
        fail("no route from " + where(feet()) + " to " + where(spot.feet) + " by '" + tour_.front() + "'");
        return false;
    }
    return true;
}

std::vector<glm::vec3> Autopilot::aimPoints(const SceneObject& item, const glm::vec3& from) const {
    std::vector<glm::vec3> points;
    const Collider* collider = colliderOf(item);
    PhysicsWorld* world = PhysicsWorld::current();
    if (!collider || !world) return points;
    const OrientedBox box = collider->worldBox();
    // The middle first, then nearer its top and its sides: a view that grazes a door leaf on the way may still pass
    // over or beside it.
    const glm::vec3 offsets[] = {{0.0f, 0.0f, 0.0f},  {0.0f, 0.5f, 0.0f},  {0.5f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f},
                                 {0.0f, 0.0f, 0.5f},  {0.0f, 0.0f, -0.5f}, {0.0f, -0.5f, 0.0f}};
    for (const glm::vec3& offset : offsets) {
        const glm::vec3 point = box.center + box.rotation * (offset * box.halfExtents);
        const glm::vec3 toPoint = point - from;
        const float distance = glm::length(toPoint);
        if (distance > reach_ - kReachSlack || distance < 1e-3f) continue;
        const RaycastHit sight =
            world->raycast(Ray{from, toPoint / distance}, distance + 0.05f, Physics::queriesHitTriggers);
        if (sight && within(sight.object, item)) points.push_back(point);
    }
    return points;
}

bool Autopilot::aimAt(const SceneObject& item) {
    const Camera* cam = walker_->camera();
    PhysicsWorld* world = PhysicsWorld::current();
    if (!cam || !world) return false;
    const float yaw = walker_->yaw(), pitch = walker_->pitch();
    for (const glm::vec3& point : aimPoints(item, eye())) {
        walker_->lookAt(point);
        // What the level manager will see: its own ray through the middle of the view, no length limit.
        const RaycastHit hit = world->raycast(cam->rayThroughViewport({0.5f, 0.5f}), PhysicsWorld::kUnlimited,
                                              Physics::queriesHitTriggers);
        if (hit && within(hit.object, item) && hit.distance <= reach_) return true;
    }
    walker_->setLook(yaw, pitch);
    return false;
}

Autopilot::DoorAhead Autopilot::closedDoorAhead() const {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world || route_.empty()) return {};
    // Chest high: over the thresholds, under the lintels, through the gate's bars.
    const glm::vec3 lift(0.0f, 1.0f, 0.0f);
    glm::vec3 from = feet();
    float travelled = 0.0f;
    for (std::size_t i = corner_; i < route_.size() && travelled < kLookAhead; ++i) {
        glm::vec3 to = route_[i];
        to.y = std::max(to.y, from.y - 0.5f);
        const glm::vec3 d = (to + lift) - (from + lift);
        const float length = glm::length(d);
        if (length < 1e-3f) continue;
        const RaycastHit hit =
            world->raycast(Ray{from + lift, d / length}, std::min(length, kLookAhead - travelled), false,
                           &walker_->capsule());
        if (hit) {
            Animator* hinge = hit.object->componentInParent<Animator>();
            if (hinge && hinge->controller == "door" && !hinge->getBool("is_door_open"))
                return {hit.object, hinge, travelled + hit.distance};
            return {};
        }
        travelled += length;
        from = to;
    }
    return {};
}

void Autopilot::turnTo(float yawDegrees, float pitchDegrees, float realDelta) {
    const float most = kTurnRate * std::max(realDelta, 1.0f / 60.0f);
    const float turn = std::clamp(std::remainder(yawDegrees - walker_->yaw(), 360.0f), -most, most);
    const float tilt = std::clamp(pitchDegrees - walker_->pitch(), -most, most);
    walker_->setLook(walker_->yaw() + turn, walker_->pitch() + tilt);
}

std::string Autopilot::headingFor() const { return tour_.empty() ? "PoliceMan" : tour_.front(); }

bool Autopilot::policeAhead(glm::vec3& spot) const {
    const SceneObject* police = SceneObject::find("PoliceMan");
    const NavigationSystem* nav = NavigationSystem::current();
    if (!police || !nav) return false;
    glm::vec3 ahead = police->transform.forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < 1e-3f) return false;
    const glm::vec3 probe = police->transform.position() + glm::normalize(ahead) * kInHisWay;
    const auto ground = nav->nearestPoint(probe, 1.0f);
    if (!ground) return false;
    spot = *ground;
    return true;
}

void Autopilot::sell() {
    standStill();
    // One sale a frame, as a player clicks them: fruit, books, statue, then the phone.
    const auto saleLeft = [] {
        return std::any_of(std::begin(kSaleButtons), std::end(kSaleButtons),
                           [](const char* name) { return SceneObject::find(name) != nullptr; });
    };
    for (const char* name : kSaleButtons) {
        if (!SceneObject::find(name) || !press(name)) continue;
        // The last one: from here on the counter is done, whether the panel stays or goes.
        if (!saleLeft()) soldAt_ = Time::time;
        return;
    }
    if (soldAt_ < 0.0) soldAt_ = Time::time;
    if (goal_ == Goal::SaleThenLoot) {
        // Nothing left to sell: the panel must leave the view clear before the loot. It goes in the next frame.
        if (since(soldAt_) < kPanelGone) return;
        if (shows("SellPanel")) return fail("all four items sold, but the sell panel stays on screen");
        salesDone_ = true;
        planTour();
        return;
    }
    if (since(soldAt_) > kWinWait) fail("all four items sold, but no level-won panel");
}

bool Autopilot::press(const char* name) {
    SceneObject* o = SceneObject::find(name);
    Button* button = o ? o->component<Button>() : nullptr;
    // Only what the player could press: the button on screen, on an enabled canvas.
    return button && button->visibleToPlayer() && button->press();
}

std::string Autopilot::aimReport() const {
    const Camera* cam = walker_->camera();
    PhysicsWorld* world = PhysicsWorld::current();
    if (!cam || !world) return "nothing";
    const RaycastHit hit = world->raycast(*cam, {0.5f, 0.5f}, Physics::queriesHitTriggers);
    if (!hit) return "nothing";
    return "'" + hit.name + "' (tag '" + hit.tag + "') at " + tenths(hit.distance) + " m";
}

void Autopilot::walk(float realDelta) {
    Intents::drive = {};
    Intents::walk = {};
    // Last frame's aim has been through the level manager's look-at: now the press.
    if (pending_ != Press::None) {
        const Press what = pending_;
        pending_ = Press::None;
        const bool took = press(what == Press::Door ? "DoorButton" : "PickItemsButton");
        if (took && what == Press::Door) {
            openingSince_ = Time::time;
            return;
        }
        if (took) {
            failedPresses_ = 0;
            return;
        }
        if (++failedPresses_ >= kMaxPresses) {
            fail(std::string(what == Press::Door ? "the door button" : "the pick button") +
                 " stays off while the walker at " + where(feet()) + " aims at " + aimReport());
            return;
        }
        opening_ = nullptr;
        return;
    }
    if (opening_) {
        if (opening_->doorOpenness() >= 1.0f) {
            opening_ = nullptr;
            planRoute();
        } else if (since(openingSince_) > kDoorOpenLimit) {
            fail("'" + openingName_ + "' did not open after the door button");
        }
        return;
    }

    if (selling() && (soldAt_ >= 0.0 || shows("SellPanel"))) {
        sell();
        return;
    }
    if (goal_ == Goal::Caught) {
        if (since(phaseSince_) > kCatchLimit) {
            fail("not caught within " + tenths(kCatchLimit) + " s on foot");
            return;
        }
        if (since(plannedAt_) > kChaseReplan && !planRoute()) return;
    } else {
        while (!tour_.empty() && !SceneObject::find(tour_.front())) {
            tour_.erase(tour_.begin());
            replans_ = 0;
            if (!planRoute()) return;
        }
        if (tour_.empty()) {
            if (allTakenAt_ < 0.0) {
                allTakenAt_ = Time::time;
                noteCountdown();
            }
            if (since(allTakenAt_) > kWinWait) fail("all four items taken, but no level-won panel");
            return;
        }
        SceneObject& item = *SceneObject::find(tour_.front());
        if (aimAt(item)) {
            pending_ = Press::Pick;
            return;
        }
    }
    const DoorAhead door = closedDoorAhead();
    if (door.leaf && door.distance <= kDoorStop) {
        walker_->lookAt(colliderOf(*door.leaf)->worldCenter());
        pending_ = Press::Door;
        opening_ = door.hinge;
        openingName_ = door.hinge->object().name();
        openingSince_ = Time::time;
        return;
    }
    if (goal_ != Goal::Caught && waitForPolice()) {
        // Face the way on while waiting, ready to run.
        if (corner_ < route_.size()) {
            const glm::vec3 next = route_[corner_];
            turnTo(glm::degrees(std::atan2(next.x - feet().x, next.z - feet().z)), 0.0f, realDelta);
        }
        progressSince_ = Time::time;
        return;
    }
    follow(realDelta);
}

bool Autopilot::waitForPolice() {
    if (departAt_ > Time::time) return true;
    const PoliceWatch police = PoliceWatch::now();
    if (!police.present() || police.chasing() || route_.empty()) return false;
    const Collider* self = &walker_->capsule();
    // The route ahead as points and the moments we pass them, running; a closed door on the way costs its opening.
    struct Passing {
        glm::vec3 at;
        float time;
    };
    std::vector<Passing> passings;
    const float speed = walker_->runSpeed;
    PhysicsWorld* world = PhysicsWorld::current();
    glm::vec3 from = feet();
    float time = 0.0f;
    for (std::size_t i = corner_; i < route_.size() && time < kWatchAhead; ++i) {
        const glm::vec3 to = route_[i];
        const float length = glm::distance(from, to);
        if (length < 1e-3f) continue;
        const glm::vec3 lift(0.0f, 1.0f, 0.0f);
        const RaycastHit hit = world->raycast(Ray{from + lift, (to - from) / length}, length, false, self);
        const Animator* hinge = hit ? hit.object->componentInParent<Animator>() : nullptr;
        const bool door = hinge && hinge->controller == "door" && !hinge->getBool("is_door_open");
        for (float d = 0.0f; d < length; d += kWatchStep) {
            if (door && d >= hit.distance - kDoorStop) {
                // Standing at the door while it opens.
                passings.push_back({from + (to - from) * (d / length), time + d / speed});
                time += kDoorDelay;
                break;
            }
            passings.push_back({from + (to - from) * (d / length), time + d / speed});
        }
        if (door) break;  // past a closed door the view of the rooms beyond is guesswork
        time += length / speed;
        from = to;
    }
    const auto clearAfter = [&](float delay) {
        for (const Passing& p : passings)
            for (float late : {0.0f, kLate})
                if (police.couldSee(p.at, delay + p.time + late, kSightMargin, self)) return false;
        return true;
    };
    if (clearAfter(0.0f)) return false;
    // Wait here only as long as this spot stays out of his view, for the first moment the way is clear.
    for (float delay = kWaitStep; delay <= kMostWait; delay += kWaitStep) {
        if (police.couldSee(feet(), delay, kSightMargin, self)) return false;
        if (clearAfter(delay)) {
            departAt_ = Time::time + delay;
            return true;
        }
    }
    return false;
}


void Autopilot::follow(float realDelta) {
    const glm::vec3 at = feet();
    while (corner_ + 1 < route_.size() && flatDistance(at, route_[corner_]) < kCornerReached) ++corner_;
    if (route_.empty() || (corner_ + 1 == route_.size() && flatDistance(at, route_.back()) < kCornerReached)) {
        // In his way: stand and face him until he comes.
        if (goal_ == Goal::Caught) {
            if (const SceneObject* police = SceneObject::find("PoliceMan")) {
                const glm::vec3 p = police->transform.position();
                turnTo(glm::degrees(std::atan2(p.x - at.x, p.z - at.z)), 0.0f, realDelta);
            }
            progressSince_ = Time::time;
            return;
        }
        // At the spot and still out of reach: look again from here.
        if (++replans_ > kMaxReplans) {
            fail("at " + where(at) + " by '" + headingFor() + "' the walker can't take it: the aim meets " +
                 aimReport());
            return;
        }
        planRoute();
        return;
    }
    if (flatDistance(at, progressMark_) > kStuckDistance) {
        progressMark_ = at;
        progressSince_ = Time::time;
    } else if (since(progressSince_) > kStuckTime) {
        if (++replans_ > kMaxReplans) {
            fail("stuck at " + where(at) + " on the way to '" + headingFor() + "'");
            return;
        }
        planRoute();
        return;
    }
    const glm::vec3 next = route_[corner_];
    const float yaw = glm::degrees(std::atan2(next.x - at.x, next.z - at.z));
    turnTo(yaw, 0.0f, realDelta);
    // Walk on only once roughly facing the corner, so the turn doesn't carry the walker into a wall.
    const float facing = std::abs(std::remainder(yaw - walker_->yaw(), 360.0f));
    Intents::walk.move = {0.0f, facing < 45.0f ? 1.0f : 0.0f};
    Intents::walk.run = true;
}

}  // namespace hb
