#pragma once
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"

namespace hb {

/// Runs one game operation (a hook, a handler, a sequence step). A missing object or any error ends that operation
/// with a logged error, as the game expects; the frame goes on. Returns false if it ended early.
template <class F>
bool runGuarded(const std::string& what, F&& operation) {
    try {
        operation();
        return true;
    } catch (const MissingObject& e) {
        Debug::LogError(what + ": " + e.what());
    } catch (const std::exception& e) {
        Debug::LogError(what + ": " + e.what());
    }
    return false;
}

/// Logs an error a sequence step threw, if any.
void logSequenceError(const std::string& what, const std::exception_ptr& error);

}  // namespace hb
