#pragma once
#include <string>
#include <unordered_map>

#include "platform/render/OffscreenPicture.h"

namespace hb {

/// The offscreen pictures that cameras with a `targetTexture` draw into, by name. Needs a current GL context.
class CameraTargets {
public:
    // The minimap, the largest picture, shows at under 200 px on a 720p window.
    static constexpr int kSize = 256;

    CameraTargets() = default;
    CameraTargets(const CameraTargets&) = delete;
    CameraTargets& operator=(const CameraTargets&) = delete;
    ~CameraTargets();

    /// Binds the named target for drawing (made on first use) and sets its viewport.
    void bind(const std::string& name);
    /// The colour texture of a target, 0 if no camera has drawn it.
    unsigned int texture(const std::string& name) const;

private:
    std::unordered_map<std::string, OffscreenPicture> targets_;
};

}  // namespace hb
