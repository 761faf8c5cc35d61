#pragma once
#include <string_view>

namespace hb {

enum class LogLevel { Info, Warning, Error };

/// What a written copy of the log (the file, the terminal) puts before a line of this level: "warning: ", "error: ",
/// or nothing.
const char* logLinePrefix(LogLevel level);

/// Receives every log line. Sinks are called on the thread that logs; they must be cheap (per-frame lines exist).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

/// The debug log: fixed diagnostic lines go here, never to the player.
struct Log {
    /// Sends one line to every sink. Game thread or ad callback thread.
    static void debug(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    /// Sinks are not owned; remove one before it dies.
    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
};

}  // namespace hb
