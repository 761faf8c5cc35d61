#pragma once
#include <string>
#include <unordered_map>

#include "platform/render/OffscreenPicture.h"

namespace hb {

/// The offscreen pictures that cameras with a `targetTexture` draw into, by name: two of each, so a camera can draw
/// one while the window still shows the other, finished one. Needs a current GL context.
class CameraTargets {
public:
    // The minimap, the largest picture, shows at under 200 px on a 720p window.
    static constexpr int kSize = 256;

    CameraTargets() = default;
    CameraTargets(const CameraTargets&) = delete;
    CameraTargets& operator=(const CameraTargets&) = delete;
    ~CameraTargets();

    /// Binds the named target's picture that is not on show for drawing (made on first use), and sets its viewport.
    void bind(const std::string& name);
    /// Puts every picture drawn since the last call on show.
    void showDrawn();
    /// The colour texture on show of every target drawn so far, by name.
    std::unordered_map<std::string, unsigned int> shown() const;

private:
    struct Pair {
        OffscreenPicture pictures[2];
        int showing = 1;
        bool drawn = false;  // the other picture, since the last showDrawn
    };
    std::unordered_map<std::string, Pair> targets_;
};

}  // namespace hb
