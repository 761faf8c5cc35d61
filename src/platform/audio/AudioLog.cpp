/*
 * Keeps one process-wide table of counters keyed by object name. Reports from the sources create a
 * name's entry on first use, while the queries look it up without inserting, so asking about an
 * unknown name gives 0 or false. Objects that share a name share one entry.
 */
#include "platform/audio/AudioLog.h"

#include <map>
#include <string>

namespace hb {
namespace {

struct Entry {
    int plays = 0;
    int stops = 0;
    int sounding = 0;
};

std::map<std::string, Entry, std::less<>>& entries() {
    static std::map<std::string, Entry, std::less<>> e;
    return e;
}

Entry& entry(std::string_view name) {
    auto& e = entries();
    auto it = e.find(name);
    if (it == e.end()) it = e.emplace(std::string(name), Entry{}).first;
    return it->second;
}

const Entry* lookup(std::string_view name) {
    const auto& e = entries();
    auto it = e.find(name);
    return it == e.end() ? nullptr : &it->second;
}

}  // namespace

int AudioLog::plays(std::string_view name) {
    const Entry* e = lookup(name);
    return e ? e->plays : 0;
}

int AudioLog::stops(std::string_view name) {
    const Entry* e = lookup(name);
    return e ? e->stops : 0;
}

bool AudioLog::isPlaying(std::string_view name) {
    const Entry* e = lookup(name);
    return e && e->sounding > 0;
}

void AudioLog::reset() {
    // `sounding` is left alone, since a source still playing will report its -1 later.
    for (auto& [name, e] : entries()) e.plays = e.stops = 0;
}

void AudioLog::played(std::string_view name) { entry(name).plays++; }

void AudioLog::stopped(std::string_view name) { entry(name).stops++; }

void AudioLog::sounding(std::string_view name, int change) {
    Entry& e = entry(name);
    // Clamped at 0, so a -1 on a count of 0 leaves 0.
    e.sounding = e.sounding + change < 0 ? 0 : e.sounding + change;
}

}  // namespace hb
