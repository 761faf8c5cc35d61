#include "approach/pathFollower.h"

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hb {

HB_REGISTER(pathFollower);

void pathFollower::describe(TypeBuilder<pathFollower>& t) {
    t.field("player", &pathFollower::player)
        .field("path", &pathFollower::path)
        .field("is_player_detected", &pathFollower::is_player_detected)
        .field("reachDistance", &pathFollower::reachDistance)
        .field("currentPoint", &pathFollower::currentPoint)
        .field("j", &pathFollower::j)
        .field("levelFailed", &pathFollower::levelFailed)
        .field("CompletePanel", &pathFollower::CompletePanel);
}

namespace {

// Looked up by name each time, as the scene may swap them; a level without them still runs its police man.
AudioSource* siren() {
    SceneObject* o = SceneObject::Find("Police Sound");
    return o ? o->GetComponent<AudioSource>() : nullptr;
}

void playState(const char* state) {
    if (SceneObject* o = SceneObject::Find("PoliceMan"))
        if (auto* animator = o->GetComponent<Animator>()) animator->Play(state);
}

}  // namespace

void pathFollower::Start() {
    agent = &gameObject();
    Debug::Log("Start");
}

void pathFollower::Update() {
    Debug::Log(is_player_detected ? "True" : "False");
    if (is_player_detected) chase();
    else patrol();
}

void pathFollower::chase() {
    if (j == 0) {
        if (AudioSource* s = siren()) s->Play();
        j = 1;
    }
    playState("Running");
    const glm::vec3 target = player->transform.position();
    NavMeshAgent* walker = agent.component();
    if (walker) {
        walker->speed = kChaseSpeed;
        walker->SetDestination(target);
    }
    const float d = glm::distance(target, transform().position());
    if (d > kEscapeDistance) {
        if (walker) walker->speed = kPatrolSpeed;
        is_player_detected = false;
        if (AudioSource* s = siren()) s->Stop();
    } else if (d < kCatchDistance) {
        caught();
    }
}

void pathFollower::caught() {
    // Once the level is won (the phone sale leaves the police man walking), a catch can't take the win back.
    if (levelWon()) return;
    Debug::Log("Levelfail");
    Time::timeScale = 0.0f;
    levelFailed->SetActive(true);
}

bool pathFollower::levelWon() const {
    const SceneObject* panel = CompletePanel.get();
    return panel && panel->activeInHierarchy();
}

void pathFollower::patrol() {
    j = 0;
    playState("Walking");
    if (path.empty()) return;
    // A point index the scene or a tool left out of range starts the loop again rather than failing every frame.
    if (currentPoint < 0 || currentPoint >= static_cast<int>(path.size())) currentPoint = 0;
    const glm::vec3 p = path[static_cast<std::size_t>(currentPoint)]->transform.position();
    if (NavMeshAgent* walker = agent.component()) walker->SetDestination(p);
    if (glm::distance(transform().position(), p) < reachDistance) ++currentPoint;
    if (currentPoint >= static_cast<int>(path.size())) currentPoint = 0;
}

}  // namespace hb
