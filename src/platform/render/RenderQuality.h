#pragma once
#include "platform/core/StateField.h"

namespace hb {

/// How one engine's 3D view is drawn. The player's settings put their values here; the renderer reads them every
/// frame.
struct RenderQualityState {
    /// Share of the window's width and height the world is drawn at before it is scaled to the window,
    /// RenderQuality::kMinScale..1. The UI is always drawn at the window's own size.
    float scale = 1.0f;
    /// The renderer picks the scale itself from how long frames take, to hold 60 frames a second.
    bool automaticScale = true;
    /// The automatic scale draws no lower than this, RenderQuality::kMinScale..1.
    float scaleFloor = 0.25f;
    /// Edges smoothed (FXAA) as the world's picture goes to the window.
    bool antiAliasing = true;
    /// The sun casts its shadow map.
    bool shadows = true;
    /// The most lamps one mesh is lit by, nearest first (1..4).
    int lamps = 4;
    /// Camera pictures (the minimap, panels) are drawn again every this many frames: 2, 4 or 8.
    int pictureEvery = 4;

    /// The current engine's.
    static RenderQualityState& current();
};

/// The current engine's render quality under the names the settings use (`RenderQuality::scale`), and its limits.
struct RenderQuality {
    /// A two-core machine without a GPU driver, its memory shared with busy neighbours, needs this to hold 60 frames
    /// a second at 1280x720: a blurrier world, the UI as sharp as ever.
    static constexpr float kMinScale = 0.25f;
    /// Below this scale the edges are not smoothed: scaling the picture up softens them already, and on a software
    /// rasteriser the filter costs a third of what drawing the world does.
    static constexpr float kSmoothFromScale = 0.75f;

    static constexpr StateField<&RenderQualityState::scale> scale{};
    static constexpr StateField<&RenderQualityState::automaticScale> automaticScale{};
    static constexpr StateField<&RenderQualityState::scaleFloor> scaleFloor{};
    static constexpr StateField<&RenderQualityState::antiAliasing> antiAliasing{};
    static constexpr StateField<&RenderQualityState::shadows> shadows{};
    static constexpr StateField<&RenderQualityState::lamps> lamps{};
    static constexpr StateField<&RenderQualityState::pictureEvery> pictureEvery{};
};

}  // namespace hb
