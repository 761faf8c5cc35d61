#pragma once

namespace hb {

/// Sees each frame's edges and what tools do to the engine between frames: a replay records a run through it and
/// plays one back. Game thread; at most one per engine.
class FrameTap {
public:
    virtual ~FrameTap() = default;
    /// A frame of `realDelta` seconds begins, before any system's input.
    virtual void frameStarts(float realDelta) { (void)realDelta; }
    /// Every system's input has run: the frame's intents and presses are final.
    virtual void inputDone() {}
    /// After the late systems, before destroyed objects leave and the frame is drawn.
    virtual void frameDone() {}
    /// A scene was loaded by a tool between frames (not by a frame's pending load).
    virtual void loadedBetweenFrames(int buildIndex) { (void)buildIndex; }
    /// A frame's pending load is done, at the frame's very end.
    virtual void loadedInFrame() {}
    /// onStart ran for the behaviours due it, by a tool between frames.
    virtual void startsRanBetweenFrames() {}
};

}  // namespace hb
