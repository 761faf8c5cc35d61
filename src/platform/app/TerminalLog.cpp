/*
 * Folds repeated log lines into counts on their way to the terminal. Each write first sweeps the
 * remembered lines, then either counts the new line against a match or prints and remembers it. No
 * timer runs, so a held count waits for the next write or flush.
 */
#include "platform/app/TerminalLog.h"

#include <algorithm>

namespace hb {
namespace {

constexpr std::chrono::seconds kFoldWindow{1};

}  // namespace

TerminalLog::TerminalLog(std::FILE* out, Clock clock) : out_(out), clock_(std::move(clock)) {}

TerminalLog::~TerminalLog() { flush(); }

void TerminalLog::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    const auto now = clock_();
    // Sweeping comes before the search, so an expired line without repeats prints afresh. With A
    // written at 0, 0.4 and 1.2 s, the third write prints the held A, then holds itself as 1.
    sweep(now);
    auto it = std::find_if(recent_.begin(), recent_.end(),
                           [&](const Recent& r) { return r.level == level && r.line == line; });
    if (it != recent_.end()) {
        it->held++;
        return;
    }
    print(level, line, 1);
    recent_.push_back({std::string(line), level, now, 0});
}

void TerminalLog::flush() {
    std::lock_guard lock(mutex_);
    for (Recent& r : recent_)
        if (r.held) print(r.level, r.line, r.held);
    recent_.clear();
    std::fflush(out_);
}

// Call with mutex_ held, as write does; locking it again here would deadlock.
void TerminalLog::sweep(std::chrono::steady_clock::time_point now) {
    // A line whose second is up prints its count and starts another second; one that did not come again is let go.
    std::erase_if(recent_, [&](Recent& r) {
        if (now - r.printedAt < kFoldWindow) return false;
        if (r.held == 0) return true;
        print(r.level, r.line, r.held);
        r.held = 0;
        r.printedAt = now;
        return false;
    });
}

void TerminalLog::print(LogLevel level, std::string_view line, std::size_t count) {
    // The explicit length is needed because a string_view need not end in a null.
    if (count == 1)
        std::fprintf(out_, "%s%.*s\n", logLinePrefix(level), static_cast<int>(line.size()), line.data());
    else
        std::fprintf(out_, "%s%.*s (x%zu)\n", logLinePrefix(level), static_cast<int>(line.size()), line.data(), count);
}

}  // namespace hb
