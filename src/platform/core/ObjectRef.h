#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace hb {

class SceneObject;

/// Thrown when game code follows a reference that is empty or gone, or requires an object that is not there.
/// The engine catches it around every hook, handler and sequence step: that operation ends there, its earlier steps stay.
class MissingObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A weak reference to a scene object; empty once the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(SceneObject* object);  // NOLINT: implicit, as a field assignment reads naturally
    SceneObject* get() const { return ptr_.lock().get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// The object; throws MissingObject when empty.
    SceneObject& operator*() const;
    SceneObject* operator->() const { return &**this; }
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }

private:
    std::weak_ptr<SceneObject> ptr_;
};

/// A reference to a scene object used for its component T (a Button, an Image, an Animator...).
/// `->` reaches the component; it throws MissingObject when the object is gone or lacks the component.
template <class T>
class Ref : public ObjectRef {
public:
    using ObjectRef::ObjectRef;
    Ref(const ObjectRef& r) : ObjectRef(r) {}  // NOLINT
    T* component() const;
    T* operator->() const;
    T& operator*() const { return *operator->(); }
};

}  // namespace hb
