/*
 * Holds the latest log lines in a fixed ring of strings, all access under one mutex. The level of
 * a line is not kept.
 */
#include "platform/app/RingLog.h"

namespace hb {

RingLog::RingLog(std::size_t capacity) : ring_(capacity ? capacity : 1) {}

void RingLog::write(LogLevel, std::string_view line) {
    std::lock_guard lock(mutex_);
    ring_[next_].assign(line);
    next_ = (next_ + 1) % ring_.size();
    written_++;
}

std::vector<std::string> RingLog::lines() const {
    std::lock_guard lock(mutex_);
    const std::size_t kept = written_ < ring_.size() ? written_ : ring_.size();
    std::vector<std::string> out;
    out.reserve(kept);
    // Starts at the oldest kept line. With 4 slots and 6 written, next_ is 2 and the order is 2,
    // 3, 0, 1; with 3 written it starts at 0.
    for (std::size_t i = 0; i < kept; ++i) out.push_back(ring_[(next_ + ring_.size() - kept + i) % ring_.size()]);
    return out;
}

std::size_t RingLog::written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

void RingLog::clear() {
    std::lock_guard lock(mutex_);
    next_ = 0;
    written_ = 0;
}

}  // namespace hb
