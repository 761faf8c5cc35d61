#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace hb {
namespace {
// Read from any thread (a network's callbacks find their engine's ads through it); written on the game thread.
std::atomic<Engine*> currentEngine{nullptr};
// In the order made: the latest one alive is current between frames.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

std::string hookName(const Behaviour& b, const char* hook) {
    return b.object().name() + "/" + b.type().name + "." + hook;
}
}  // namespace

void Engine::makeCurrent(Engine* engine) {
    currentEngine.store(engine, std::memory_order_release);
    EngineContext::current_.store(engine ? &engine->context_ : nullptr, std::memory_order_release);
}

/// Makes an engine current for the scope of its frame, load or end, then puts back the one before.
class Engine::MadeCurrent {
public:
    explicit MadeCurrent(Engine& engine) : before_(currentEngine.load(std::memory_order_relaxed)), engine_(engine) {
        if (before_ != &engine_) makeCurrent(&engine_);
    }
    ~MadeCurrent() {
        if (before_ != &engine_) makeCurrent(before_);
    }
    MadeCurrent(const MadeCurrent&) = delete;
    MadeCurrent& operator=(const MadeCurrent&) = delete;

private:
    Engine* before_;
    Engine& engine_;
};

Engine::Engine() : scene_(std::make_unique<Scene>("", -1)) {
    liveEngines().push_back(this);
    makeCurrent(this);
    scene_->awaken();
}

Engine::~Engine() {
    {
        MadeCurrent current(*this);
        scene_.reset();
        systems_.clear();
        systemTypes_.clear();
    }
    std::erase(liveEngines(), this);
    if (currentEngine == this) makeCurrent(liveEngines().empty() ? nullptr : liveEngines().back());
}

Engine& Engine::current() {
    Engine* engine = currentEngine.load(std::memory_order_acquire);
    if (!engine) throw std::logic_error("no engine is running");
    return *engine;
}

Engine* Engine::currentOrNull() { return currentEngine.load(std::memory_order_acquire); }

const std::vector<Behaviour*>& Engine::behaviours() {
    if (behavioursScene_ == scene_.get() && behavioursGeneration_ == scene_->generation()) return behaviours_;
    behaviours_.clear();
    for (const auto& o : scene_->objects())
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours_.push_back(b);
    behavioursScene_ = scene_.get();
    behavioursGeneration_ = scene_->generation();
    return behaviours_;
}

template <class F>
void Engine::forEachLiveBehaviour(F&& f) {
    // A copy: objects made during the walk join next frame; destroyed ones stay allocated until the frame's end.
    walk_ = behaviours();
    for (Behaviour* b : walk_) {
        SceneObject& o = b->object();
        if (b->enabled && !o.destroyed() && o.activeInScene()) f(*b);
    }
}

void Engine::frame(float rawRealDelta) {
    // A clock gone wrong (backwards, NaN) makes an empty frame rather than poisoning every timer.
    const auto sane = [](float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; };
    const float realDelta = sane(rawRealDelta);
    const MadeCurrent current(*this);
    context_.time.frameCount++;
    context_.time.realFrameTime = realDelta;
    inFrame_ = true;
    const auto next = [this] { phase_++; };
    next();
    if (tap_) tap_->frameStarts(realDelta);
    inInput_ = true;
    for (auto& s : systems_) s->input(std::min(realDelta, kMaxSystemFrame));
    inInput_ = false;
    if (tap_) tap_->inputDone();

    // Handlers ran between frames: a pause pressed now already freezes this frame.
    const float gameDelta = sane(realDelta * context_.time.scale);
    next();
    runFixedSteps(gameDelta);
    context_.time.frameTime = gameDelta;
    context_.time.time += gameDelta;

    next();
    runStarts();
    next();
    runUpdates();
    next();
    runSequences(gameDelta, realDelta);
    next();
    runLateFrames();
    next();
    for (auto& s : systems_) s->lateFrame(std::min(gameDelta, kMaxSystemFrame));
    if (tap_) tap_->frameDone();

    next();
    scene_->flushDestroyed();
    next();
    // The frame is drawn and shown before a load it asked for, so whatever its handlers put up (a loading screen)
    // is on screen while the next scene is built.
    for (auto& s : systems_) s->render();
    if (presenter_) presenter_();
    if (scenes_.loadPending()) {
        // The asker's scale is in force while the new scene wakes, so a start-up object's own reset (to 1) wins.
        const float before = context_.time.scale;
        context_.time.scale = scenes_.pendingTimeScale();
        if (!loadNow(*scenes_.takePending())) context_.time.scale = before;
        else if (tap_) tap_->loadedInFrame();
    }
    inFrame_ = false;
    next();
}

void Engine::runFixedSteps(float gameDelta) {
    fixedAccumulator_ += gameDelta;
    const float step = context_.time.fixedStep;
    if (!(step > 0.0f) || !std::isfinite(step)) {
        fixedAccumulator_ = 0.0f;
        return;
    }
    // A hair of slack so float drift never drops a whole step. Past the cap the rest is dropped: physics falls
    // behind a stalled or absurdly long frame instead of spinning on it.
    int steps = 0;
    while (fixedAccumulator_ >= step - 1e-6f && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        context_.time.frameTime = step;
        for (auto& s : systems_) s->fixedStep(step);
    }
    if (fixedAccumulator_ >= step || fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
}

void Engine::runStarts() {
    const MadeCurrent current(*this);
    if (!inFrame_) {
        ++busy_;
        runStartsNow();
        --busy_;
        if (tap_) tap_->startsRanBetweenFrames();
        return;
    }
    runStartsNow();
}

void Engine::runStartsNow() {
    forEachLiveBehaviour([](Behaviour& b) {
        if (b.started) return;
        b.started = true;
        runGuarded([&b] { return hookName(b, "onStart"); }, [&b] { b.onStart(); });
    });
}

void Engine::runUpdates() {
    forEachLiveBehaviour([](Behaviour& b) {
        if (b.started) runGuarded([&b] { return hookName(b, "onFrame"); }, [&b] { b.onFrame(); });
    });
}

void Engine::runSequences(float gameDelta, float realDelta) {
    walk_ = behaviours();
    for (Behaviour* b : walk_) {
        if (!b->hasSequences()) continue;
        // A sequence ends with its object: destroyed or deactivated.
        const SceneObject& o = b->object();
        if (o.destroyed() || !o.activeInScene()) {
            b->stopAllSequences();
            continue;
        }
        b->tickSequences(gameDelta, realDelta, context_.time.frameCount);
    }
}

void Engine::runLateFrames() {
    forEachLiveBehaviour([](Behaviour& b) {
        if (b.started) runGuarded([&b] { return hookName(b, "onLateFrame"); }, [&b] { b.onLateFrame(); });
    });
}

bool Engine::loadNow(std::string_view name) {
    const int index = scenes_.indexOf(name);
    if (index < 0) {
        lastLoadError_ = "Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list";
        Log::error(lastLoadError_);
        return false;
    }
    return loadNow(index);
}

bool Engine::loadNow(int buildIndex) {
    const MadeCurrent current(*this);
    if (inFrame_) return load(buildIndex);
    ++busy_;
    const bool loaded = load(buildIndex);
    --busy_;
    if (loaded && tap_) tap_->loadedBetweenFrames(buildIndex);
    return loaded;
}

bool Engine::load(int buildIndex) {
    const auto& list = scenes_.buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size()) || !scenes_.builder()) {
        lastLoadError_ = "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded";
        Log::error(lastLoadError_);
        return false;
    }
    const BuildEntry& entry = list[static_cast<std::size_t>(buildIndex)];
    auto next = std::make_unique<Scene>(entry.name, buildIndex);
    if (auto error = scenes_.builder()(entry, *next)) {
        lastLoadError_ = *error;
        Log::error(*error);
        return false;
    }
    lastLoadError_.clear();
    for (auto& s : systems_) s->sceneUnloading(*scene_);
    scene_->handOverSurvivors(*next);
    std::swap(scene_, next);
    next.reset();  // the old scene's objects go now, before the new scene wakes
    // The new scene may sit where an old one was, with the same generation: the cached walk must not survive it.
    behavioursScene_ = nullptr;
    fixedAccumulator_ = 0.0f;
    scene_->awaken();
    for (auto& s : systems_) s->sceneLoaded(*scene_);
    Log::debug("Scene '" + entry.name + "' loaded");
    return true;
}

}  // namespace hb
