/*
 * Collects events in one shared vector guarded by a mutex; drain swaps it for an empty one, so the
 * lock is held for the swap and not while the events are handled.
 */
#include "platform/input/InputQueue.h"

#include <mutex>
#include <utility>

namespace hb {
namespace {
std::mutex mutex;
std::vector<InputEvent>& waiting() {
    static std::vector<InputEvent> events;
    return events;
}
}  // namespace

void InputQueue::push(const InputEvent& event) {
    std::lock_guard lock(mutex);
    waiting().push_back(event);
}

std::vector<InputEvent> InputQueue::drain() {
    std::lock_guard lock(mutex);
    return std::exchange(waiting(), {});
}

}  // namespace hb
