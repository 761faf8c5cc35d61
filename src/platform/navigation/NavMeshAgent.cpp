/*
 * Forwards an agent's requests to the navigation system, which does the path work and, as a
 * friend, can write the agent's private state. With no system at all, commands return false and
 * the getters fall back to what the agent itself knows.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationSystem.h"

namespace hb {

HB_REGISTER(NavMeshAgent);

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("isStopped", &NavMeshAgent::isStopped);
}

namespace {
// The agent's own system wins; the current one serves agents that have none yet.
NavigationSystem* systemOf(NavigationSystem* own) { return own ? own : NavigationSystem::current(); }
}  // namespace

bool NavMeshAgent::setDestination(const glm::vec3& target) {
    NavigationSystem* s = systemOf(system_);
    return s && s->setDestination(*this, target);
}

float NavMeshAgent::remainingDistance() const {
    NavigationSystem* s = systemOf(system_);
    if (!hasDestination_) return 0.0f;
    // Without a system there is no path to measure, so this is the straight line to the
    // destination.
    return s ? s->remainingDistance(*this) : glm::distance(transform().position(), destination_);
}

bool NavMeshAgent::warp(const glm::vec3& position) {
    NavigationSystem* s = systemOf(system_);
    return s && s->warp(*this, position);
}

glm::vec3 NavMeshAgent::velocity() const {
    NavigationSystem* s = systemOf(system_);
    return s ? s->velocity(*this) : glm::vec3(0.0f);
}

bool NavMeshAgent::isOnNavMesh() const { return index_ >= 0; }

void NavMeshAgent::onDetach() {
    // Skips the systemOf fallback: an agent without a system of its own has nothing to leave.
    if (system_) system_->detach(*this);
}

}  // namespace hb
