#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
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
    static EngineContext& current() {
        EngineContext* context = current_.load(std::memory_order_acquire);
        if (!context) noEngine();
        return *context;
    }

    TimeState time;
    ScreenState screen;

    /// This engine's one `T`, made on first use (default-constructed). Safe from any thread; `T` itself says which
    /// threads may use it.
    template <class T>
    T& part() {
        if (void* made = parts_[slotOf<T>()].load(std::memory_order_acquire)) return *static_cast<T*>(made);
        return *static_cast<T*>(make(slotOf<T>(), [] { return std::shared_ptr<void>(std::make_shared<T>()); }).get());
    }
    /// The same `T`, kept alive for a holder that may outlive the engine (a network's thread winding down).
    template <class T>
    std::shared_ptr<T> share() {
        part<T>();
        std::lock_guard lock(making_);
        return std::static_pointer_cast<T>(held_[slotOf<T>()]);
    }

private:
    friend class Engine;
    [[noreturn]] static void noEngine();
    /// The current engine's, kept beside the engine's own pointer so every read of a name is one load.
    static inline std::atomic<EngineContext*> current_{nullptr};

    static constexpr std::size_t kMaxParts = 16;
    static std::size_t claimSlot();
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = claimSlot();
        return slot;
    }
    const std::shared_ptr<void>& make(std::size_t slot, std::shared_ptr<void> (*create)());

    std::array<std::atomic<void*>, kMaxParts> parts_{};
    std::mutex making_;
    std::array<std::shared_ptr<void>, kMaxParts> held_;
    /// Slots in the order made; their parts go in the reverse order.
    std::vector<std::size_t> order_;
};

}  // namespace hb
