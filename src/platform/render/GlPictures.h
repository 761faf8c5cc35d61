#pragma once
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/render/FrameSlots.h"
#include "platform/render/OffscreenPicture.h"

namespace hb {

/// The GL pictures behind the frame slots, made on first use and remade when a slot's size changes. The main
/// camera's two share one depth buffer (they are never drawn at once); a camera target's have their own. Made,
/// bound and deleted on the world's context; their colour textures are read from the window's, through texture().
class GlPictures {
public:
    GlPictures() = default;
    GlPictures(const GlPictures&) = delete;
    GlPictures& operator=(const GlPictures&) = delete;
    ~GlPictures();

    /// Binds the slot's picture for drawing, with its viewport. World's context.
    void bind(const PictureSlot& slot);
    /// The colour texture of the slot's picture, 0 before it was first drawn. Any thread.
    unsigned int texture(const PictureSlot& slot) const;

private:
    struct Picture {
        OffscreenPicture picture;
        int width = 0, height = 0;
    };
    using Key = std::pair<std::string, int>;
    std::map<Key, Picture> pictures_;
    mutable std::mutex textures_;  // guards each picture's texture name against a look-up from the window's thread
    unsigned int depth_ = 0;
    int depthWidth_ = 0, depthHeight_ = 0;
};

}  // namespace hb
