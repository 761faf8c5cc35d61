/*
 * Takes a weak reference from a raw scene pointer and turns following an empty one into
 * MissingObject.
 */
#include "platform/core/ObjectRef.h"

#include "platform/core/SceneObject.h"

namespace hb {

ObjectRef::ObjectRef(SceneObject* object) {
    if (object) ptr_ = object->weak_from_this();
}

SceneObject& ObjectRef::operator*() const {
    SceneObject* o = get();
    if (!o) throw MissingObject("empty reference");
    return *o;
}

}  // namespace hb
