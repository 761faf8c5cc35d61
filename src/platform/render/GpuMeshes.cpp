/*
 * Keeps one vertex array per mesh kind and detail, and draws them instanced from a single buffer
 * shared by all. Call init() once, then uploadInstances() with the instance data, then draw() for
 * ranges of it. Attributes 0 to 5 come from the mesh, 6 to 11 from the instance buffer.
 */
#include "platform/render/GpuMeshes.h"

#include <epoxy/gl.h>

namespace hb {
namespace {
// With a buffer bound, GL reads the pointer argument as a byte offset.
const void* offsetOf(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

GpuMeshes::~GpuMeshes() {
    for (auto& kind : meshes_)
        for (auto& m : kind) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
    glDeleteBuffers(1, &instances_);
}

void GpuMeshes::init() {
    glGenBuffers(1, &instances_);
    for (int k = 0; k < static_cast<int>(MeshKind::Count) * static_cast<int>(MeshDetail::Count); ++k) {
        // Unfolds the flat counter: with three details, k = 7 would be kind 2, detail 1.
        const int kind = k / static_cast<int>(MeshDetail::Count), detail = k % static_cast<int>(MeshDetail::Count);
        const MeshData data = buildMesh(static_cast<MeshKind>(kind), static_cast<MeshDetail>(detail));
        Mesh& m = meshes_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(detail)];
        glGenVertexArrays(1, &m.vao);
        // Bound before the rest, because the attribute set-up and the index buffer binding below
        // are recorded in it.
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(MeshVertex, tangent)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(MeshVertex, bitangent)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(MeshVertex, planar)));
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        // Indices have 16 bits, matching GL_UNSIGNED_SHORT in draw(), so a mesh can address at
        // most 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                     GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(data.indices.size());
        // A divisor of 1 steps these once per instance instead of per vertex. Their pointers are
        // left to draw(), as they depend on the first instance.
        for (GLuint a = 6; a < 12; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    // Unbound so that a later index buffer binding does not alter the last mesh.
    glBindVertexArray(0);
}

// Replaces the previous upload; first and count in draw() refer to the latest one.
void GpuMeshes::uploadInstances(const float* data, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t bytes = count * kInstanceFloats * sizeof(float);
    // A fresh store each upload lets the driver keep drawing from the old one.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Null reserves space without filling it. The capacity never shrinks: 1000 bytes reserve 2000,
    // and a later 1500 keeps that size.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GpuMeshes::draw(MeshKind kind, MeshDetail detail, std::size_t first, std::size_t count) {
    if (count == 0) return;
    const Mesh& m = meshes_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(detail)];
    glBindVertexArray(m.vao);
    // glVertexAttribPointer captures the buffer bound at that moment, so this has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Each attribute is a vec4 of 16 bytes: for first = 10, attribute 8 starts at 10 * stride +
    // 32.
    const std::size_t stride = kInstanceFloats * sizeof(float);
    // GLES 3.0 has no base instance: point the instance attributes at the first one instead.
    for (GLuint a = 0; a < 6; ++a)
        glVertexAttribPointer(6 + a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), offsetOf(first * stride + a * 16));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace hb
