#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace hb {

/// One picture a view is drawn into: of the main camera (an empty target) or of a camera target, one of the two
/// each has, so that one is drawn while the window shows the other.
struct PictureSlot {
    std::string target;  // empty: the main camera's picture
    int index = 0;       // 0 or 1
    int width = 0, height = 0;

    bool operator==(const PictureSlot&) const = default;
};

/// What the window shows: the pictures of the last frame whose world was finished, with that frame's UI.
struct ShownFrame {
    std::optional<PictureSlot> world;  // none when that frame had no main camera
    bool smoothEdges = false;
    std::unordered_map<std::string, PictureSlot> cameras;  // every camera target drawn so far, by name
    UiDrawList ui;
};

/// The pictures one frame's world is drawn into.
struct FrameTargets {
    std::optional<PictureSlot> main;
    std::vector<std::pair<PictureSlot, ViewParams>> cameras;
};

/// The one owner of the frame slots: which picture of each target is on show and which one the frame being drawn
/// fills. A frame begins, is drawn, finishes; only then does the next begin, so a picture on show is never drawn
/// into, and a frame's UI goes on show with its own world. Touches no GL.
class FrameSlots {
public:
    // The minimap, the largest camera picture, shows at under 200 px on a 720p window.
    static constexpr int kCameraPictureSize = 256;

    /// The pictures `frame` draws into, none of them on show; its UI is kept for its finish. Every camera target
    /// is drawn when the frame refreshes camera pictures, else only the ones never drawn. Throws std::logic_error
    /// while the frame before is still being drawn.
    FrameTargets begin(RenderFrame& frame);
    /// The frame begun last is drawn: its pictures go on show with its UI. Throws std::logic_error when none was.
    void finish();
    /// True from begin until finish.
    bool drawing() const { return pending_.has_value(); }
    const ShownFrame& shown() const { return shown_; }

private:
    struct Pending {
        FrameTargets targets;
        bool smoothEdges = false;
        UiDrawList ui;
    };
    int mainShowing_ = 1;
    std::optional<Pending> pending_;
    ShownFrame shown_;
};

}  // namespace hb
