#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

namespace hb::scenario {

/// Counts each distinct log line since the last clear, for `expect log` and its kin. A line seen before costs one
/// hash lookup and no allocation, so per-frame lines are cheap. Memory is capped: lines are kept up to
/// `maxLineLength` characters (longer ones count under their start) and at most `maxDistinct` distinct lines; lines
/// past that cap are only counted as dropped. Thread-safe: the ad callback thread logs too.
class ScenarioLog : public LogSink {
public:
    static constexpr std::size_t maxLineLength = 1024;
    static constexpr std::size_t maxDistinct = 20000;

    void write(LogLevel level, std::string_view line) override;
    /// How often `line` was logged since the last clear.
    std::size_t count(std::string_view line) const;
    /// Distinct lines that arrived after the cap was reached.
    std::size_t dropped() const;
    /// The latest error line since the last clear, or "".
    std::string lastError() const;
    /// The last few lines, oldest first, for failure messages.
    std::vector<std::string> recent() const;
    void clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static std::string_view clip(std::string_view line) { return line.substr(0, maxLineLength); }

    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> counts_;
    std::size_t dropped_ = 0;
    std::string lastError_;
    static constexpr std::size_t recentSize = 5;
    std::vector<std::string> recent_ = std::vector<std::string>(recentSize);
    std::size_t recentNext_ = 0;
    std::size_t recentCount_ = 0;
};

}  // namespace hb::scenario
