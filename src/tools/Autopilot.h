#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/EngineSystem.h"

namespace hb {

class Animator;
class FirstPersonWalker;
class SceneObject;

/// Plays the loaded heist level to a win the way a player does: drives the car into the parking zone and waits there
/// for the walk, then runs over the navmesh from loot item to loot item, opening each closed door in the way with the
/// door button and taking each item with the pick button. It acts only through the player's intents, the walker's
/// look and the HUD's buttons; installed after the input system, it overrides the devices' intents every frame.
/// A scene without a level manager is left alone. Game thread.
class Autopilot : public EngineSystem {
public:
    enum class Outcome { Playing, Won, Failed };
    /// What the walk is for: the four loot items; the counter, to sell all four items on the sale panels (the phone
    /// last, whose sale wins an ordinary level); first the counter, then the loot (levels 3 and 7, where a sale wins
    /// nothing); or the police man, standing in his way until he catches the walker.
    enum class Goal { Loot, Sale, SaleThenLoot, Caught };

    /// How the levels from now on are played; kept across scene loads. Loot until told otherwise.
    void setGoal(Goal goal) { goal_ = goal; }
    Goal goal() const { return goal_; }

    /// Looks at the level and acts for this frame: intents, look, button presses.
    void input(float realDelta) override;
    /// A new level: starts again from the car.
    void sceneLoaded(Scene& scene) override;

    Outcome outcome() const { return outcome_; }
    /// Why the level was lost or given up, one line; empty while playing and after a win.
    const std::string& reason() const { return reason_; }
    /// Seconds of game time from the level's load to its outcome (or to now while playing).
    double gameTime() const;
    /// Seconds the alarm's countdown still had when the fourth item was taken; negative when it never ran.
    double countdownLeft() const { return countdownLeft_; }
    /// Gives the level up with `why` (the caller's time limit), unless it is already decided.
    void giveUp(const std::string& why);
    /// Whether the loaded scene is a heist level the autopilot plays.
    bool playing() const { return level_ != nullptr; }

private:
    enum class Phase { Drive, HandOver, Walk };
    enum class Press { None, Door, Pick };

    /// Where the walker stands to take an item, and what the walk there costs.
    struct Spot {
        glm::vec3 feet{0.0f};
        float length = 0.0f;
        bool found = false;
    };
    /// A closed door met along the route ahead.
    struct DoorAhead {
        SceneObject* leaf = nullptr;
        Animator* hinge = nullptr;
        float distance = 0.0f;  // m along the route from the walker
    };

    void fail(const std::string& why);
    void noteCountdown();
    void checkOutcome();
    void drive();
    void walk(float realDelta);
    void planTour();
    bool planRoute();
    Spot spotFor(const SceneObject& item, const glm::vec3& from) const;
    /// Points of the item in plain view from `from` and within the level manager's reach, best first.
    std::vector<glm::vec3> aimPoints(const SceneObject& item, const glm::vec3& from) const;
    /// Turns the view onto a point of the item that the level manager's ray will meet; false (view kept) if none.
    bool aimAt(const SceneObject& item);
    DoorAhead closedDoorAhead() const;
    void follow(float realDelta);
    /// Whether to stand still because the police man would see the route ahead, and this spot is hidden from him.
    bool waitForPolice();
    void turnTo(float yawDegrees, float pitchDegrees, float realDelta);
    void standStill();
    bool press(const char* button);
    /// Whether the walk is still for the counter.
    bool selling() const { return goal_ == Goal::Sale || (goal_ == Goal::SaleThenLoot && !salesDone_); }
    /// Presses the next sale button still on the open sell panel, one a frame, then waits for the win or, before the
    /// loot, for the panel to go.
    void sell();
    /// Where the walker stands in the police man's way: a little ahead of him on the floor, if anywhere.
    bool policeAhead(glm::vec3& spot) const;
    /// What the walk is heading for, for the reports.
    std::string headingFor() const;
    std::string aimReport() const;
    glm::vec3 feet() const;
    glm::vec3 eye() const;
    float since(double stamp) const;

    Goal goal_ = Goal::Loot;
    SceneObject* level_ = nullptr;
    FirstPersonWalker* walker_ = nullptr;
    float reach_ = 0.0f;
    Outcome outcome_ = Outcome::Playing;
    std::string reason_;
    double loadedAt_ = 0.0;
    double endedAt_ = 0.0;
    Phase phase_ = Phase::Drive;
    double phaseSince_ = 0.0;

    std::vector<std::string> tour_;  // loot items still to take, in walking order
    std::vector<glm::vec3> route_;
    std::size_t corner_ = 0;
    Press pending_ = Press::None;
    int failedPresses_ = 0;
    Animator* opening_ = nullptr;  // the door swinging open, waited for
    std::string openingName_;
    double openingSince_ = 0.0;
    glm::vec3 progressMark_{0.0f};
    double progressSince_ = 0.0;
    int replans_ = 0;
    double allTakenAt_ = -1.0;
    double countdownLeft_ = -1.0;
    double departAt_ = -1.0;  // waiting for the police man to pass until then
    double plannedAt_ = 0.0;
    double soldAt_ = -1.0;    // all four sale buttons pressed then
    bool salesDone_ = false;  // the counter is behind, the loot ahead
};

}  // namespace hb
