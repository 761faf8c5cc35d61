#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"

namespace hb {

class GpuMeshes;
struct BlobInstance;

/// Draws the blob shadows of a view over the opaque surfaces already drawn: each a plane darkening what lies under
/// it, softly to its edge, no texture and no light: a few hundred pixels' cheap blend on a software rasteriser.
/// Needs a current GL context.
class BlobShadowPass {
public:
    bool init(std::string& error);
    /// Draws `blobs` with the depth of the view bound; fog pales them as it pales the ground under them.
    void draw(const std::vector<BlobInstance>& blobs, GpuMeshes& meshes, const glm::mat4& viewProj, const glm::vec3& eye,
              float fogDensity);

private:
    GlProgram program_;
    std::vector<float> scratch_;
};

}  // namespace hb
