/*
 * Keeps a running tally of log lines so that a script can ask what was logged. Each write feeds
 * the count of the clipped line and a ring of the last five lines, and an error also becomes the
 * latest error. Readers take the same lock and return copies, so a result stays valid while other
 * threads go on writing.
 */
#include "tools/ScenarioLog.h"

namespace hb::scenario {

void ScenarioLog::write(LogLevel level, std::string_view line) {
    const std::string_view kept = clip(line);
    std::lock_guard lock(mutex_);
    if (auto it = counts_.find(kept); it != counts_.end()) ++it->second;
    else if (counts_.size() < maxDistinct) counts_.emplace(kept, 1);
    else ++dropped_;
    if (level == LogLevel::Error) lastError_.assign(kept);
    // assign() reuses the slot's storage, so a steady per-frame line allocates nothing here either.
    recent_[recentNext_].assign(kept);
    recentNext_ = (recentNext_ + 1) % recentSize;
    if (recentCount_ < recentSize) ++recentCount_;
}

std::size_t ScenarioLog::count(std::string_view line) const {
    std::lock_guard lock(mutex_);
    // Clipped the same way as in write, or a line longer than maxLineLength would never be found.
    auto it = counts_.find(clip(line));
    return it == counts_.end() ? 0 : it->second;
}

std::size_t ScenarioLog::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

std::string ScenarioLog::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

std::vector<std::string> ScenarioLog::recent() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    // Starts at the oldest slot: after seven writes recentNext_ is 2 and recentCount_ is 5, so the
    // slots read are 2, 3, 4, 0, 1.
    for (std::size_t i = 0; i < recentCount_; ++i)
        out.push_back(recent_[(recentNext_ + recentSize - recentCount_ + i) % recentSize]);
    return out;
}

void ScenarioLog::clear() {
    std::lock_guard lock(mutex_);
    counts_.clear();
    dropped_ = 0;
    lastError_.clear();
    recentNext_ = 0;
    recentCount_ = 0;
}

}  // namespace hb::scenario
