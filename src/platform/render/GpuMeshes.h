#pragma once
#include <array>
#include <cstddef>

#include "platform/render/DrawPlan.h"
#include "platform/render/MeshLibrary.h"

namespace hb {

/// The unit meshes on the GPU and one shared buffer of per-instance data (six vec4 per instance: the model
/// matrix's columns, then two vec4 the shader reads as it likes). Needs a current GL context.
class GpuMeshes {
public:
    static constexpr int kInstanceFloats = hb::kInstanceFloats;

    GpuMeshes() = default;
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;
    ~GpuMeshes();

    /// Uploads every unit mesh.
    void init();
    /// Replaces the instance buffer's contents with `count` instances.
    void uploadInstances(const float* data, std::size_t count);
    /// Draws `count` instances of a mesh, starting at instance `first` of the last upload.
    void draw(MeshKind kind, MeshDetail detail, std::size_t first, std::size_t count);

private:
    struct Mesh {
        unsigned int vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    std::array<std::array<Mesh, static_cast<int>(MeshDetail::Count)>, static_cast<int>(MeshKind::Count)> meshes_{};
    unsigned int instances_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace hb
