#pragma once
#include <exception>
#include <string>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"

namespace hb {

/// Runs one game operation (a hook, a handler, a sequence step). A missing object or any error ends that operation
/// with a logged error, as the game expects; the frame goes on. Returns false if it ended early.
/// `what` names the operation in the error: a string, or a callable making one (so the hot path builds no string).
template <class What, class F>
bool runGuarded(What&& what, F&& operation) {
    const auto name = [&]() -> std::string {
        if constexpr (std::is_invocable_v<What>) return what();
        else return std::string(what);
    };
    try {
        operation();
        return true;
    } catch (const std::exception& e) {
        Log::error(name() + ": " + e.what());
    }
    return false;
}

/// Logs an error a sequence step threw, if any.
void logSequenceError(const std::string& what, const std::exception_ptr& error);

}  // namespace hb
