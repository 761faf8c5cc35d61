/*
 * Limits full-screen ads by comparing a clock of played seconds with the rules. A caller asks
 * allow() and, once the ad is up, calls shown(), which stamps the time and sets a mark that the
 * next allow() uses up.
 */
#include "platform/ads/FullScreenCap.h"

namespace hb {

FullScreenCap& FullScreenCap::get() {
    static FullScreenCap cap;
    return cap;
}

void FullScreenCap::setRules(const Rules& rules) {
    std::lock_guard lock(mutex_);
    rules_ = rules;
}

FullScreenCap::Rules FullScreenCap::rules() const {
    std::lock_guard lock(mutex_);
    return rules_;
}

void FullScreenCap::setOn(bool on) {
    std::lock_guard lock(mutex_);
    on_ = on;
}

bool FullScreenCap::on() const {
    std::lock_guard lock(mutex_);
    return on_;
}

void FullScreenCap::advance(float realSeconds) {
    std::lock_guard lock(mutex_);
    if (realSeconds > 0.0f) played_ += realSeconds;
}

bool FullScreenCap::allow() {
    std::lock_guard lock(mutex_);
    const bool afterOneShown = lastAskShown_;
    // Cleared on each ask, even a refused one, so a refusal never blocks the ask after it.
    lastAskShown_ = false;
    if (!on_) return true;
    if (played_ < rules_.quietStartSeconds) return false;
    // With the default rules and an ad shown at 200 s, a first ask at 380 s passes the gap but
    // fails the next test; the ask after that gets through.
    if (lastShown_ >= 0.0 && played_ - lastShown_ < rules_.gapSeconds) return false;
    return !(rules_.notTwiceInARow && afterOneShown);
}

void FullScreenCap::shown() {
    std::lock_guard lock(mutex_);
    lastShown_ = played_;
    lastAskShown_ = true;
}

FullScreenCap::Clock FullScreenCap::clock() const {
    std::lock_guard lock(mutex_);
    return {played_, lastShown_, lastAskShown_};
}

void FullScreenCap::setClock(const Clock& clock) {
    std::lock_guard lock(mutex_);
    played_ = clock.played;
    lastShown_ = clock.lastShown;
    lastAskShown_ = clock.lastAskShown;
}

void FullScreenCap::reset() {
    std::lock_guard lock(mutex_);
    rules_ = Rules{};
    on_ = false;
    played_ = 0.0;
    lastShown_ = -1.0;
    lastAskShown_ = false;
}

}  // namespace hb
