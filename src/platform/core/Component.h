#pragma once
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"

namespace hb {

class SceneObject;
class Transform;
class Collider;

/// A part of a scene object: a renderer, a collider, a UI image, a behaviour... Enabled one by one.
class Component {
public:
    virtual ~Component() = default;
    virtual const TypeInfo& type() const = 0;

    bool enabled = true;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Engine-side hooks for platform components (register with a backend); game behaviours don't use them.
    virtual void onAttach() {}
    virtual void onDetach() {}

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
};

/// A component with the game's own logic. Every hook is optional; a disabled behaviour or one on an inactive object
/// gets none of them.
class Behaviour : public Component {
public:
    /// When the object is created (also when it starts inactive? no: on its first activation).
    virtual void onCreate() {}
    /// Before the behaviour's first onFrame.
    virtual void onStart() {}
    virtual void onFrame() {}
    /// After every onFrame of the frame.
    virtual void onLateFrame() {}
    /// Each physics step while `other` stays inside this object's trigger volume.
    virtual void onTriggerStay(Collider& other) { (void)other; }
    /// When `other` leaves the trigger volume, is deactivated or destroyed.
    virtual void onTriggerLeave(Collider& other) { (void)other; }

    /// Starts a timed sequence on this behaviour: its first step runs now, the rest after later onFrame hooks.
    /// It ends when this behaviour's object is destroyed or deactivated.
    void startSequence(Sequence sequence);
    /// Ends every sequence of this behaviour (a running step finishes first).
    void stopAllSequences();

    // Engine bookkeeping.
    bool awoken = false;
    bool started = false;
    /// Counts the frame's time off every wait and runs the steps that are due.
    void tickSequences(float gameDelta, float realDelta, long frame);
    bool hasSequences() const { return !sequences_.empty() || !incoming_.empty(); }

private:
    std::vector<Sequence> sequences_;
    std::vector<Sequence> incoming_;  // started while sequences_ is being walked
    bool ticking_ = false;
    bool stopAll_ = false;
};

}  // namespace hb
