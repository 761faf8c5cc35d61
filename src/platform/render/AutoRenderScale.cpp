/*
 * Adapts the render scale to measured frame times: frames gather into a stretch, whose mean then
 * lowers the scale or raises it one step.
 */
#include "platform/render/AutoRenderScale.h"

#include <algorithm>
#include <cmath>

namespace hb {

AutoRenderScale::AutoRenderScale(float minScale, float start) : minScale_(minScale), scale_(std::clamp(start, minScale, 1.0f)) {}

float AutoRenderScale::addFrame(float seconds) {
    if (seconds > kHitchSeconds || seconds <= 0.0f) return scale_;
    stretchSeconds_ += seconds;
    if (++stretchFrames_ < kStretchFrames || stretchSeconds_ < kStretchSeconds) return scale_;
    const float mean = stretchSeconds_ / static_cast<float>(stretchFrames_);
    stretchSeconds_ = 0.0f;
    stretchFrames_ = 0;
    // Whole steps, so the picture's size changes seldom and by visible amounts.
    const auto snapDown = [this](float s) { return std::max(minScale_, std::floor(s / kStep + 1e-3f) * kStep); };
    if (mean > kTargetSeconds * 1.05f) {
        // Cost is taken to follow pixel count, scale squared, so a mean four times the target
        // halves the scale. The outer min guarantees at least one step down.
        scale_ = std::min(snapDown(scale_ * std::sqrt(kTargetSeconds / mean)), scale_ - kStep);
        scale_ = std::max(scale_, minScale_);
    } else if (scale_ < 1.0f) {
        const float up = std::min(1.0f, scale_ + kStep);
        const float predicted = mean * (up * up) / (scale_ * scale_);
        // The gap between 0.85 and 1.05 keeps the scale from flipping back and forth.
        if (predicted < kTargetSeconds * 0.85f) scale_ = up;
    }
    return scale_;
}

}  // namespace hb
