/*
 * Hands each log line straight to every registered sink on the calling thread, with no queue in
 * between. One mutex guards both the list and the delivery, so lines arrive one at a time, and
 * once removeSink returns no write to that sink is still running.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace hb {
namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<LogSink*> list;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

void dispatch(LogLevel level, std::string_view line) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    // The lock is held while sinks write and is not recursive: a sink must not log, add or remove
    // sinks from here.
    for (auto* sink : s.list) sink->write(level, line);
}

}  // namespace

const char* logLinePrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Info: break;
    }
    return "";
}

void Log::debug(std::string_view line) { dispatch(LogLevel::Info, line); }
void Log::warning(std::string_view line) { dispatch(LogLevel::Warning, line); }
void Log::error(std::string_view line) { dispatch(LogLevel::Error, line); }

void Log::addSink(LogSink* sink) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.list.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.list.erase(std::remove(s.list.begin(), s.list.end(), sink), s.list.end());
}

}  // namespace hb
