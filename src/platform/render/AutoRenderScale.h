#pragma once

namespace hb {

/// Picks the share of the window's size the world is drawn at, from the measured length of frames, so that the
/// frame rate holds its target. Drawing cost grows with the pixel count, the square of the scale: a slow stretch
/// drops as far as that predicts at once, while the way back up goes one step at a time and only when the step
/// above is predicted to fit with room to spare, so the scale does not swing to and fro.
class AutoRenderScale {
public:
    static constexpr float kTargetSeconds = 1.0f / 60.0f;
    static constexpr float kStep = 0.05f;
    /// A stretch of frames is judged once it is this long and has this many frames.
    static constexpr float kStretchSeconds = 0.3f;
    static constexpr int kStretchFrames = 8;
    /// Longer frames are hitches (a scene loading, the window moving), not drawing cost.
    static constexpr float kHitchSeconds = 0.25f;

    explicit AutoRenderScale(float minScale, float start = 1.0f);

    /// Counts one frame of `seconds`; returns the scale to draw the next frame at.
    float addFrame(float seconds);
    float scale() const { return scale_; }

private:
    float minScale_, scale_;
    float stretchSeconds_ = 0.0f;
    int stretchFrames_ = 0;
};

}  // namespace hb
