#pragma once

namespace hb {

template <class M>
struct MemberOf;
template <class S, class T>
struct MemberOf<T S::*> {
    using State = S;
    using Type = T;
};

/// One value of a state each engine owns, read and written through a name that reads like a plain variable
/// (`Time::scale = 0.0f`). Every use goes to the current engine's copy (`State::current()`), so a copy of the field
/// itself would mislead: it can't be made, only read into a value.
template <auto Member>
struct StateField {
    using State = typename MemberOf<decltype(Member)>::State;
    using Type = typename MemberOf<decltype(Member)>::Type;

    constexpr StateField() = default;
    StateField(const StateField&) = delete;

    static Type& ref() { return State::current().*Member; }
    operator Type() const { return ref(); }
    const StateField& operator=(Type value) const {
        ref() = value;
        return *this;
    }
    Type operator+=(Type value) const { return ref() += value; }
    Type operator-=(Type value) const { return ref() -= value; }
    Type operator++() const { return ++ref(); }
    Type operator++(int) const { return ref()++; }
};

}  // namespace hb
