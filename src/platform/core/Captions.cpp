/*
 * Holds the current engine's captions in the order they were last said; expired ones are dropped
 * on reading, not by a timer.
 */
#include "platform/core/Captions.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hb {
namespace {
std::vector<Captions::Line>& lines() { return CaptionsState::current().lines; }
}  // namespace

CaptionsState& CaptionsState::current() { return EngineContext::current().part<CaptionsState>(); }

void Captions::say(std::string text, std::optional<glm::vec3> from) {
    auto& l = lines();
    // Removing the same text first moves a repeat to the end with a fresh time: said at 10, it
    // goes at 14.
    std::erase_if(l, [&](const Line& line) { return line.text == text; });
    Log::debug("Caption: " + text);
    l.push_back({std::move(text), from, Time::time + kSeconds});
}

const std::vector<Captions::Line>& Captions::current() {
    std::erase_if(lines(), [](const Line& line) { return line.until <= Time::time; });
    return lines();
}

void Captions::clear() { lines().clear(); }

}  // namespace hb
