#pragma once
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace hb {

namespace detail {
// Left undefined on purpose of the specialisations below: a field of a type without one fails to
// compile. A new type needs a FieldKind, a place in FieldValue and a line here.
template <class M> struct FieldTraits;
template <> struct FieldTraits<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldTraits<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldTraits<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldTraits<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldTraits<glm::vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldTraits<std::vector<std::string>> { static constexpr FieldKind kind = FieldKind::StringList; };
template <> struct FieldTraits<std::vector<float>> { static constexpr FieldKind kind = FieldKind::FloatList; };
// True for ObjectRef itself and for whatever derives from it, so typed references share one
// FieldKind.
template <class M> constexpr bool isRef = std::is_base_of_v<ObjectRef, M>;
template <class M> struct IsRefVector : std::false_type {};
template <class E> struct IsRefVector<std::vector<E>> : std::bool_constant<isRef<E>> {};
}  // namespace detail

/// Declares a class's field table and handlers once: `t.field("Timer", &GameManager::Timer).handler("Retry", &GameManager::Retry)`.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        return fieldAt<M>(std::move(name), [member](auto& c) -> auto& { return c.*member; });
    }

    /// A field kept in one of the class's parts, listed as if it were the class's own:
    /// `t.field("k", &LevelManager::alarm_, &LevelAlarm::failed)`.
    template <class P, class M>
    TypeBuilder& field(std::string name, P T::*part, M P::*member) {
        return fieldAt<M>(std::move(name), [part, member](auto& c) -> auto& { return (c.*part).*member; });
    }

    /// A field kept in another form than the table shows (a ray, a hit record, a class-wide reference): `get` turns
    /// the object's value into a V, `set` takes one back (it may throw std::invalid_argument on a bad value).
    template <class V, class Get, class Set>
    TypeBuilder& property(std::string name, Get get, Set set) {
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (std::is_same_v<V, ObjectRef>) f.kind = FieldKind::Object;
        else if constexpr (std::is_same_v<V, std::vector<ObjectRef>>) f.kind = FieldKind::ObjectList;
        else f.kind = detail::FieldTraits<V>::kind;
        // The outer V(...) lets the getter return something merely convertible to V, while the
        // variant still holds the alternative that matches kind.
        f.get = [get](const Component& c) { return FieldValue(V(get(static_cast<const T&>(c)))); };
        f.set = [set](Component& c, const FieldValue& v) { set(static_cast<T&>(c), std::get<V>(v)); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& handler(std::string name, void (T::*fn)()) {
        // The pointer to member is wrapped so that the caller needs no knowledge of T; handlers
        // take no arguments and return nothing.
        info_.handlers.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

private:
    /// A field of type M that `at` reaches in a T (a const T or a T).
    template <class M, class At>
    TypeBuilder& fieldAt(std::string name, At at) {
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (detail::isRef<M>) {
            f.kind = FieldKind::Object;
            f.get = [at](const Component& c) { return FieldValue(ObjectRef(at(static_cast<const T&>(c)))); };
            f.set = [at](Component& c, const FieldValue& v) { at(static_cast<T&>(c)) = M(std::get<ObjectRef>(v)); };
        } else if constexpr (detail::IsRefVector<M>::value) {
            f.kind = FieldKind::ObjectList;
            f.get = [at](const Component& c) {
                std::vector<ObjectRef> out;
                for (const auto& r : at(static_cast<const T&>(c))) out.emplace_back(r);
                return FieldValue(std::move(out));
            };
            f.set = [at](Component& c, const FieldValue& v) {
                auto& list = at(static_cast<T&>(c));
                list.clear();
                for (const auto& r : std::get<std::vector<ObjectRef>>(v)) list.emplace_back(r);
            };
        } else {
            f.kind = detail::FieldTraits<M>::kind;
            f.get = [at](const Component& c) { return FieldValue(at(static_cast<const T&>(c))); };
            f.set = [at](Component& c, const FieldValue& v) { at(static_cast<T&>(c)) = std::get<M>(v); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& info_;
};

/// Builds the TypeInfo of T from `static void T::describe(TypeBuilder<T>&)`.
template <class T>
const TypeInfo& describeType(const char* name) {
    // One static per T, built on the first call; later calls return the same object and ignore
    // their name. The registry stores its address, which is why it must be static.
    static const TypeInfo info = [name] {
        TypeInfo i;
        i.name = name;
        // Needs a T that can be constructed without arguments; the caller owns the new component.
        i.create = [] { return std::unique_ptr<Component>(new T()); };
        TypeBuilder<T> b(i);
        T::describe(b);
        return i;
    }();
    return info;
}

}  // namespace hb

/// In a component class: its type, for scenes and lookups. Needs `static void describe(hb::TypeBuilder<Self>&)`.
#define HB_COMPONENT(Self)                                                                  \
public:                                                                                     \
    static const ::hb::TypeInfo& staticType() { return ::hb::describeType<Self>(#Self); }   \
    const ::hb::TypeInfo& type() const override { return staticType(); }

/// In the class's .cpp: makes the type known to scene files.
#define HB_REGISTER(Self) \
    [[maybe_unused]] static const bool hbRegistered##Self = ::hb::TypeRegistry::global().add(Self::staticType())
