#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace hb {

/// Keeps the last `capacity` lines in memory, reusing their storage, so a per-frame line costs no allocation.
class RingLog : public LogSink {
public:
    explicit RingLog(std::size_t capacity = 4096);
    void write(LogLevel level, std::string_view line) override;
    /// The kept lines, oldest first.
    std::vector<std::string> lines() const;
    /// Lines written since the last clear, including those the ring has already dropped.
    std::size_t written() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> ring_;
    std::size_t next_ = 0;
    std::size_t written_ = 0;
};

}  // namespace hb
