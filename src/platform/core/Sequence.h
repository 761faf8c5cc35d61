#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace hb {

/// A timed sequence: a coroutine that a behaviour starts and that waits in seconds of game time.
/// `Sequence Delay1() { co_await WaitForSeconds{1.0f}; ... }` then `startSequence(Delay1())`.
/// It runs up to its first wait at once; later steps run after the frame's onFrame, once their wait is over.
class Sequence {
public:
    struct promise_type {
        float waitLeft = 0.0f;
        long waitFrame = -1;        // frame the wait began in: that frame's time does not count
        bool realtime = false;      // waits in real seconds (unaffected by the time scale)
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    /// Runs the next step now. Returns the error the step threw, if any (the sequence is then done).
    std::exception_ptr resume();
    /// Counts one frame's time off the current wait: game time, or real time for a realtime wait.
    /// True when the wait is over and the next step is due.
    bool tick(float gameDelta, float realDelta, long frame);

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

/// Waits this many seconds of game time (0 or less: until the next frame).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits this many seconds of real time, also while the time scale is 0.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace hb
