/*
 * Holds one current notice and the set of texts already posted, both guarded by a mutex; a notice
 * expires by comparison with the steady clock when it is read, not by a timer.
 */
#include "platform/core/PlayerNotice.h"

#include <chrono>
#include <mutex>
#include <set>

namespace hb {
namespace {

using Clock = std::chrono::steady_clock;

struct State {
    std::mutex mutex;
    std::set<std::string> posted;
    std::string text;
    Clock::time_point since;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void PlayerNotice::post(const std::string& text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // A repeated text leaves here, so it neither replaces the current notice nor restarts its
    // eight seconds.
    if (!s.posted.insert(text).second) return;
    s.text = text;
    s.since = Clock::now();
}

std::optional<std::string> PlayerNotice::current() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.text.empty() || std::chrono::duration<double>(Clock::now() - s.since).count() > kSeconds) return std::nullopt;
    return s.text;
}

std::string PlayerNotice::lastPosted() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.text;
}

void PlayerNotice::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.posted.clear();
    s.text.clear();
}

}  // namespace hb
