#pragma once
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/navigation/NavMeshAgent.h"

namespace hb {

/// The police man: walks his loop of path points on the navmesh and, once a detection ray has seen the player, runs
/// after him with the siren on. Too far (over 12 m) and he gives up; close enough (under 1.5 m) and the level fails:
/// game time freezes and the failure panel opens. Game thread.
class pathFollower : public Behaviour {
    HB_COMPONENT(pathFollower)
public:
    static constexpr float kChaseSpeed = 1.5f;    // m/s
    static constexpr float kPatrolSpeed = 0.8f;   // m/s, set when a chase ends
    static constexpr float kEscapeDistance = 12.0f;  // m
    static constexpr float kCatchDistance = 1.5f;    // m

    ObjectRef player;               // the walker
    std::vector<ObjectRef> path;    // patrol points, in walking order
    bool is_player_detected = false;
    float reachDistance = 0.5f;     // m: a path point closer than this is reached
    int currentPoint = 0;           // index into path of the point being walked to
    int j = 0;                      // 1 once this chase has started the siren
    Ref<NavMeshAgent> agent;        // run time: the agent on this object, fetched in onStart
    ObjectRef levelFailed;          // the failure panel a catch opens
    ObjectRef CompletePanel;        // the level-won panel: while it shows, a catch no longer fails the level (nor once the level counts as won)

    static void describe(TypeBuilder<pathFollower>& t);

    /// Fetches the agent and logs "Start".
    void onStart() override;
    /// Logs the detection flag ("True"/"False"), then chases or patrols.
    void onFrame() override;

private:
    void chase();
    void patrol();
    void caught();
    bool levelWon() const;
};

}  // namespace hb
