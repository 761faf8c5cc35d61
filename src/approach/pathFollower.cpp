#include "approach/pathFollower.h"

#include <glm/glm.hpp>

#include "level/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicDirector.h"
#include "platform/core/Captions.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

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
    SceneObject* o = SceneObject::find("Police Sound");
    return o ? o->component<AudioSource>() : nullptr;
}

void playState(const char* state) {
    if (SceneObject* o = SceneObject::find("PoliceMan"))
        if (auto* animator = o->component<Animator>()) animator->play(state);
}

}  // namespace

void pathFollower::onStart() {
    agent = &object();
    Log::debug("Start");
}

void pathFollower::onFrame() {
    Log::debug(is_player_detected ? "True" : "False");
    if (is_player_detected) chase();
    else patrol();
}

void pathFollower::chase() {
    if (auto* level = object().scene().findFirst<LevelManager>()) level->playerSeen();
    if (j == 0) {
        if (AudioSource* s = siren()) s->play();
        Captions::say("Siren: the police man is after you", transform().position());
        if (auto* music = MusicDirector::current()) music->setChase(true);
        j = 1;
    }
    playState("Running");
    const glm::vec3 target = player->transform.position();
    NavMeshAgent* walker = agent.component();
    if (walker) {
        walker->speed = kChaseSpeed;
        walker->setDestination(target);
    }
    const float d = glm::distance(target, transform().position());
    if (d > kEscapeDistance) {
        if (walker) walker->speed = kPatrolSpeed;
        is_player_detected = false;
        if (AudioSource* s = siren()) s->stop();
        if (auto* music = MusicDirector::current()) music->setChase(false);
    } else if (d < kCatchDistance) {
        caught();
    }
}

void pathFollower::caught() {
    // Once the level is won (the phone sale leaves the police man walking), a catch can't take the win back.
    if (levelWon()) return;
    Log::debug("Levelfail");
    Time::scale = 0.0f;
    // He stays in reach after the catch, and this runs every frame: the catch counts once, as its panel opens.
    if (!levelFailed->activeSelf()) Preferences::addInt(kCatchesKey, 1);
    levelFailed->setActive(true);
    if (auto* music = MusicDirector::current()) music->sting(MusicDirector::Sting::Caught);
}

bool pathFollower::levelWon() const {
    // The win counts from the fourth item or the phone sale, before its panel shows: ask the level itself.
    if (const auto* level = object().scene().findFirst<LevelManager>(); level && level->levelWon()) return true;
    const SceneObject* panel = CompletePanel.get();
    return panel && panel->activeInScene();
}

void pathFollower::patrol() {
    j = 0;
    playState("Walking");
    if (path.empty()) return;
    // A point index the scene or a tool left out of range starts the loop again rather than failing every frame.
    if (currentPoint < 0 || currentPoint >= static_cast<int>(path.size())) currentPoint = 0;
    const glm::vec3 p = path[static_cast<std::size_t>(currentPoint)]->transform.position();
    if (NavMeshAgent* walker = agent.component()) walker->setDestination(p);
    if (glm::distance(transform().position(), p) < reachDistance) ++currentPoint;
    if (currentPoint >= static_cast<int>(path.size())) currentPoint = 0;
}

}  // namespace hb
