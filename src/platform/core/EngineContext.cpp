/*
 * Creates an engine's state parts on first need, one per slot, and ends them with the context.
 */
#include "platform/core/EngineContext.h"

#include <stdexcept>

namespace hb {

EngineContext::~EngineContext() {
    // Newest first, so a part may still use those made before it while it ends.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) held_[*it].reset();
}

void EngineContext::noEngine() { throw std::logic_error("no engine is running"); }

std::size_t EngineContext::claimSlot() {
    static std::atomic<std::size_t> next{0};
    const std::size_t slot = next++;
    if (slot >= kMaxParts) throw std::logic_error("more kinds of engine state than EngineContext has room for");
    return slot;
}

const std::shared_ptr<void>& EngineContext::make(std::size_t slot, std::shared_ptr<void> (*create)()) {
    std::lock_guard lock(making_);
    // Checked under the lock, since another thread may have made the part while this one waited.
    if (!held_[slot]) {
        held_[slot] = create();
        order_.push_back(slot);
        // Stored last, with release order, so an acquiring reader finds the part fully built.
        parts_[slot].store(held_[slot].get(), std::memory_order_release);
    }
    return held_[slot];
}

TimeState& TimeState::current() { return EngineContext::current().time; }

ScreenState& ScreenState::current() { return EngineContext::current().screen; }

}  // namespace hb
