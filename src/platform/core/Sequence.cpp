/*
 * Drives a coroutine in two parts: the awaiters store a wait in its promise, tick counts that down
 * and reports when it ends, and resume runs the next step.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Time.h"

namespace hb {

std::exception_ptr Sequence::resume() {
    if (done()) return nullptr;
    handle_.resume();
    // Copied out first, because reset destroys the promise that holds it.
    auto error = handle_.promise().error;
    if (error) reset();
    return error;
}

bool Sequence::tick(float gameDelta, float realDelta, long frame) {
    if (done()) return false;
    auto& p = handle_.promise();
    // A wait begun in frame 10 first counts down in frame 11, so even NextFrame's zero wait can't
    // end in its own frame.
    if (p.waitFrame == frame) return false;
    p.waitLeft -= p.realtime ? realDelta : gameDelta;
    // A hair of slack: ten frames of 0.1 s must finish a 1 s wait despite float drift.
    return p.waitLeft <= 1e-5f;
}

namespace {
void beginWait(std::coroutine_handle<Sequence::promise_type> h, float seconds, bool realtime) {
    auto& p = h.promise();
    p.waitLeft = seconds;
    p.realtime = realtime;
    p.waitFrame = Time::frameCount;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    beginWait(h, seconds, false);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    beginWait(h, seconds, true);
}
void NextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept { beginWait(h, 0.0f, false); }

}  // namespace hb
