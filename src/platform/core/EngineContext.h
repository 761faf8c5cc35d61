#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace hb {

/// The state one engine owns and its systems share: its clock, its screen, and one copy of each state a system of
/// another folder keeps for it (the player's intents, the UI's frame, the ads on screen...). Two engines in one
/// process keep two contexts and never see each other's values.
class EngineContext {
public:
    EngineContext() = default;
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// The current engine's context (the engine running a frame, else the latest made); throws when there is none.
    static EngineContext& current();

    TimeState time;
    ScreenState screen;

    /// This engine's one `T`, made on first use (default-constructed). Safe from any thread; `T` itself says which
    /// threads may use it.
    template <class T>
    T& part() {
        static const std::size_t slot = claimSlot();
        if (void* made = parts_[slot].load(std::memory_order_acquire)) return *static_cast<T*>(made);
        return *static_cast<T*>(make(slot, [] { return static_cast<void*>(new T()); },
                                     [](void* p) { delete static_cast<T*>(p); }));
    }

private:
    static constexpr std::size_t kMaxParts = 16;
    static std::size_t claimSlot();
    void* make(std::size_t slot, void* (*create)(), void (*destroy)(void*));

    std::array<std::atomic<void*>, kMaxParts> parts_{};
    std::mutex making_;
    /// In the order made; they go in the reverse order.
    std::vector<std::pair<void*, void (*)(void*)>> made_;
};

}  // namespace hb
