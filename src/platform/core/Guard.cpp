/*
 * Rethrows a captured error to read its message, since an exception_ptr gives no direct access to
 * what it holds; null logs nothing.
 */
#include "platform/core/Guard.h"

#include <stdexcept>

namespace hb {

void logSequenceError(const std::string& what, const std::exception_ptr& error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::error(what + ": " + e.what());
    } catch (...) {
        Log::error(what + ": unknown error");
    }
}

}  // namespace hb
