#include "platform/core/EngineContext.h"

#include <stdexcept>

namespace hb {

EngineContext::~EngineContext() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) it->second(it->first);
}

std::size_t EngineContext::claimSlot() {
    static std::atomic<std::size_t> next{0};
    const std::size_t slot = next++;
    if (slot >= kMaxParts) throw std::logic_error("more kinds of engine state than EngineContext has room for");
    return slot;
}

void* EngineContext::make(std::size_t slot, void* (*create)(), void (*destroy)(void*)) {
    std::lock_guard lock(making_);
    if (void* made = parts_[slot].load(std::memory_order_acquire)) return made;
    void* made = create();
    made_.emplace_back(made, destroy);
    parts_[slot].store(made, std::memory_order_release);
    return made;
}

TimeState& TimeState::current() { return EngineContext::current().time; }

ScreenState& ScreenState::current() { return EngineContext::current().screen; }

}  // namespace hb
