#pragma once
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace hb {

/// The terminal's copy of the log (--verbose), made readable: a line seen again within a second of its last print
/// is only counted, and the count goes out at most once a second as "LINE (xN)". Lines that come once print at
/// once. The log file and the in-memory log keep every line.
class TerminalLog : public LogSink {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit TerminalLog(std::FILE* out = stderr, Clock clock = [] { return std::chrono::steady_clock::now(); });
    ~TerminalLog() override;
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;

    void write(LogLevel level, std::string_view line) override;
    /// Prints every count still held (the program is ending).
    void flush();

private:
    struct Recent {
        std::string line;
        LogLevel level;
        std::chrono::steady_clock::time_point printedAt;
        std::size_t held;  // seen since it was last printed
    };

    void print(LogLevel level, std::string_view line, std::size_t count);
    void sweep(std::chrono::steady_clock::time_point now);

    std::mutex mutex_;
    std::FILE* out_;
    Clock clock_;
    std::vector<Recent> recent_;  // in the order they first printed, so the counts come out in a steady order
};

}  // namespace hb
