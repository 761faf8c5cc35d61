/*
 * Averages frame times over spans of at least half a second; the text stays unchanged until the
 * next span is full.
 */
#include "platform/ui/FrameCounter.h"

#include <cmath>
#include <cstdio>

namespace hb {
namespace {
constexpr float kSpan = 0.5f;  // seconds averaged
}  // namespace

void FrameCounter::add(float realSeconds) {
    if (realSeconds <= 0.0f) return;
    seconds_ += realSeconds;
    frames_++;
    if (seconds_ < kSpan) return;
    char line[48];
    // 30 frames in 0.5 s give "60 fps  16.7 ms".
    std::snprintf(line, sizeof line, "%d fps  %.1f ms", static_cast<int>(std::lround(frames_ / seconds_)),
                  1000.0 * seconds_ / frames_);
    text_ = line;
    seconds_ = 0.0f;
    frames_ = 0;
}

}  // namespace hb
