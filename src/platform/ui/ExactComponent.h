#pragma once
#include "platform/core/SceneObject.h"

namespace hb {

/// The object's component of exactly class T (not a subclass), found by its type record: far cheaper than
/// component's dynamic_cast in the per-frame walks over every UI object.
template <class T>
T* exactComponent(const SceneObject& object) {
    const TypeInfo& type = T::staticType();
    for (const auto& c : object.components())
        if (&c->type() == &type) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace hb
