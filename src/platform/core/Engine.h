#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/FrameTap.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace hb {

/// Runs scenes frame by frame. One engine is current at a time; the game's static calls (find, loadScene...) and the
/// names of its state (Time, Screen...) use it. An engine is current while it runs a frame, a load or its own end;
/// between those the latest engine made is. Engines are made and run on the game thread.
///
/// One frame: input and UI presses -> fixed physics steps (50 Hz of game time) with trigger reports -> onStart of new
/// behaviours -> onFrame -> sequences whose wait is over -> onLateFrame -> late systems -> destroyed objects leave ->
/// render -> present (the window shows the picture) -> pending scene load.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    /// The state this engine owns; its systems are handed it (through the engine) and keep no statics.
    EngineContext& context() { return context_; }
    TimeState& time() { return context_.time; }
    ScreenState& screen() { return context_.screen; }

    SceneManager& scenes() { return scenes_; }
    /// The current scene (an empty one before the first load).
    Scene& scene() { return *scene_; }

    /// Systems are kept in the order added and run in that order in each phase.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        static_cast<EngineSystem&>(ref).context_ = &context_;
        systemTypes_.push_back(&typeid(ref));
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        // A system of exactly the type asked for is found by comparing two addresses; a cast walks the class tree
        // of every system before it, and the game asks for its physics and audio several times a frame.
        for (std::size_t i = 0; i < systems_.size(); ++i)
            if (systemTypes_[i] == &typeid(T)) return static_cast<T*>(systems_[i].get());
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// At most this many physics steps run in one frame (one second of game time at 50 Hz); the rest is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 50;

    /// The most the systems (navigation, animation, audio, ads) are handed in one frame, as physics is: a longer
    /// frame advances the game's own timers in full while the crowd and the rest catch up by a second only.
    static constexpr float kMaxSystemFrame = 1.0f;

    /// One whole frame of `realDelta` real seconds (the caller caps stalls; tests may pass long frames).
    void frame(float realDelta);
    /// Loads a scene right now (start-up, tools). Returns false and keeps the current scene when it can't; the
    /// loader's reason is then in lastLoadError() (and the log).
    bool loadNow(int buildIndex);
    bool loadNow(std::string_view name);
    const std::string& lastLoadError() const { return lastLoadError_; }
    /// Runs onStart on every behaviour that is due it (the scenario runner's `load` stops after this).
    void runStarts();

    /// Bumps at every phase of a frame (input, physics, onStart, onFrame, sequences, onLateFrame, ...). Services that
    /// mirror the scene (the physics world) refresh at most once a phase; outside a frame there is no phase.
    std::uint64_t phase() const { return phase_; }
    bool inFrame() const { return inFrame_; }
    /// Inside a frame's input phase, where the systems' presses are the player's (or a tool's standing in for him).
    bool inInput() const { return inInput_; }
    /// Inside a load or a tool's runStarts between frames: what happens there follows from the load itself.
    bool busyBetweenFrames() const { return busy_ > 0; }

    /// The frame tap (not owned; nullptr: none).
    void setTap(FrameTap* tap) { tap_ = tap; }
    FrameTap* tap() const { return tap_; }

    /// Called each frame once it is drawn, before a pending load (the window swaps its buffers here).
    void setPresenter(std::function<void()> presenter) { presenter_ = std::move(presenter); }

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    class MadeCurrent;
    static void makeCurrent(Engine* engine);

    bool load(int buildIndex);
    void runStartsNow();
    void runFixedSteps(float gameDelta);
    void runUpdates();
    void runSequences(float gameDelta, float realDelta);
    void runLateFrames();
    template <class F>
    void forEachLiveBehaviour(F&& f);
    /// Every behaviour of the scene in creation order, rebuilt only when objects or components came or went.
    const std::vector<Behaviour*>& behaviours();

    // First, so the scene and the systems may use it until they are gone.
    EngineContext context_;
    SceneManager scenes_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<const std::type_info*> systemTypes_;  // each system's own type, in the same order
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> walk_;
    std::uint64_t behavioursGeneration_ = ~0ull;
    const Scene* behavioursScene_ = nullptr;
    float fixedAccumulator_ = 0.0f;
    std::string lastLoadError_;
    std::function<void()> presenter_;
    bool quit_ = false;
    bool inFrame_ = false;
    bool inInput_ = false;
    int busy_ = 0;
    FrameTap* tap_ = nullptr;
    std::uint64_t phase_ = 0;
};

}  // namespace hb
