/*
 * Builds the unit meshes in code as vertices and 16-bit indices. buildMesh picks segment counts
 * from the detail and drives a Builder that appends to a single MeshData: flat faces go through
 * flat, round sides through revolve, and the torus lays out its own grid. Each vertex passes
 * through add and each triangle through tri, which takes the winding from the vertex normals, so a
 * wrong normal also turns its triangles round. Faces share no vertices with one another, which
 * keeps hard edges sharp.
 */
#include "platform/render/MeshLibrary.h"

#include <array>
#include <cmath>
#include <string>

namespace hb {
namespace {

constexpr float kPi = 3.14159265f;
// Must follow the order of MeshKind, since meshFromName casts the index found here.
constexpr std::array<std::string_view, static_cast<int>(MeshKind::Count)> kNames = {
    "box", "plane", "cylinder", "sphere", "capsule", "cone", "wedge", "torus"};

class Builder {
public:
    // The directions must not be zero, because normalizing divides by their length. Indices have
    // 16 bits, so a mesh can hold 65536 vertices; the largest here, the detailed capsule, has 14 *
    // 21 = 294.
    std::uint16_t add(glm::vec3 p, glm::vec3 n, glm::vec3 t, glm::vec3 b, glm::vec2 uv, bool planar) {
        data.vertices.push_back({p, glm::normalize(n), glm::normalize(t), glm::normalize(b), uv, planar ? 1.0f : 0.0f});
        return static_cast<std::uint16_t>(data.vertices.size() - 1);
    }
    /// A triangle, wound to face along the vertices' normals whatever order it is given in.
    void tri(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& va = data.vertices[a];
        const auto& vb = data.vertices[b];
        const auto& vc = data.vertices[c];
        const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        // The cross product's length is twice the area, so this drops triangles whose corners
        // coincide, as at a sphere's pole.
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate at a pole
        const glm::vec3 n = va.normal + vb.normal + vc.normal;
        // Swapping two corners reverses the facing. Callers may therefore list corners in either
        // order, but their normals must point outwards.
        if (glm::dot(face, n) >= 0.0f) data.indices.insert(data.indices.end(), {a, b, c});
        else data.indices.insert(data.indices.end(), {a, c, b});
    }
    /// A flat polygon (convex, corners in order) with normal n and axes t (right) and b (up).
    void flat(const std::vector<glm::vec3>& corners, glm::vec3 n, glm::vec3 t, glm::vec3 b) {
        const glm::vec3 tn = glm::normalize(t), bn = glm::normalize(b);
        std::vector<std::uint16_t> ids;
        // Texture coordinates are the corner's position measured along the unit axes, so they keep
        // the face's true lengths: -0.5 maps to 0 and 0.5 to 1, while the wedge's slope spans
        // 1.118.
        for (const auto& c : corners) ids.push_back(add(c, n, t, b, {glm::dot(c, tn) + 0.5f, glm::dot(c, bn) + 0.5f}, true));
        // A fan around the first corner: four corners give 0-1-2 and 0-2-3. Fewer than three give
        // nothing.
        for (std::size_t i = 1; i + 1 < ids.size(); ++i) tri(ids[0], ids[i], ids[i + 1]);
    }
    /// A face of the unit cube: normal n, right t, up b.
    void cubeFace(glm::vec3 n, glm::vec3 t, glm::vec3 b) {
        const glm::vec3 c = n * 0.5f, ht = t * 0.5f, hb = b * 0.5f;
        flat({c - ht - hb, c + ht - hb, c + ht + hb, c - ht + hb}, n, t, b);
    }
    /// A disc cap of radius 0.5 at height y facing up (up) or down.
    void cap(float y, bool up, int segments) {
        // b changes sign with the side so that t x b equals n for both caps.
        const glm::vec3 n(0, up ? 1.0f : -1.0f, 0), t(1, 0, 0), b(0, 0, up ? -1.0f : 1.0f);
        std::vector<glm::vec3> ring;
        for (int i = 0; i < segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            ring.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
        }
        flat(ring, n, t, b);
    }
    /// Rings of a surface of revolution: for each latitude row, (radius, height, normal y, normal radial).
    struct Row {
        float radius, y, ny, nr, v;
    };
    void revolve(const std::vector<Row>& rows, int segments) {
        // Indices count from here, so a surface can be added to a mesh that already has vertices.
        const auto base = static_cast<std::uint16_t>(data.vertices.size());
        for (const Row& r : rows)
            for (int i = 0; i <= segments; ++i) {
                // The last step repeats the first position, because the seam needs two u values: 0
                // and -pi, the circumference at radius 0.5. With 20 segments a row has 21
                // vertices.
                const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
                const float c = std::cos(a), s = std::sin(a);
                const glm::vec3 n(c * r.nr, r.ny, s * r.nr);
                // Points towards falling angle, which is why u falls as well; n x t then points up
                // the surface.
                const glm::vec3 t(s, 0.0f, -c);
                add({c * r.radius, r.y, s * r.radius}, n, t, glm::cross(n, t),
                    {-a / (2.0f * kPi) * kPi, r.v}, false);
            }
        const int stride = segments + 1;
        for (std::size_t row = 0; row + 1 < rows.size(); ++row)
            for (int i = 0; i < segments; ++i) {
                const auto a = static_cast<std::uint16_t>(base + row * stride + i);
                const auto b = static_cast<std::uint16_t>(a + 1);
                const auto c = static_cast<std::uint16_t>(a + stride);
                const auto d = static_cast<std::uint16_t>(c + 1);
                tri(a, c, b);
                tri(b, c, d);
            }
    }
    MeshData data;
};

std::vector<Builder::Row> sphereRows(int rings, float shiftUpper, float shiftLower) {
    std::vector<Builder::Row> rows;
    for (int i = 0; i <= rings; ++i) {
        const float lat = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
        const float shift = lat >= 0.0f ? shiftUpper : shiftLower;
        // v is the arc length from the lower pole at radius 0.5, plus the shift: the unshifted
        // sphere runs from 0 to pi / 2.
        rows.push_back({0.5f * std::cos(lat), 0.5f * std::sin(lat) + shift, std::sin(lat), std::cos(lat),
                        (lat + kPi / 2) * 0.5f + shift});
        // The capsule's straight middle: repeat the equator shifted up.
        if (i * 2 == rings && shiftUpper != shiftLower)
            rows.push_back({0.5f, shiftUpper, 0.0f, 1.0f, kPi / 4 + shiftUpper});
    }
    return rows;
}

}  // namespace

MeshKind meshFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<MeshKind>(i);
    return MeshKind::Box;
}

float meshBoundingRadius(MeshKind kind) {
    // Farthest vertex from the origin, with the roots rounded up so the sphere still encloses it:
    // sqrt(0.5) = 0.70711 for a cylinder's rim, sqrt(0.75) = 0.86603 for a box corner, 0.35 + 0.15
    // for the torus.
    switch (kind) {
        case MeshKind::Sphere: case MeshKind::Torus: return 0.5f;
        case MeshKind::Capsule: return 1.0f;
        case MeshKind::Plane: case MeshKind::Cylinder: case MeshKind::Cone: return 0.7072f;
        default: return 0.8661f;
    }
}

MeshData buildMesh(MeshKind kind, MeshDetail detail) {
    Builder m;
    const bool low = detail == MeshDetail::Low;
    const int seg = low ? 10 : 20, rings = low ? 6 : 12;
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    switch (kind) {
        case MeshKind::Box:
            m.cubeFace(Z, X, Y);
            m.cubeFace(-Z, -X, Y);
            m.cubeFace(X, -Z, Y);
            m.cubeFace(-X, Z, Y);
            m.cubeFace(Y, X, -Z);
            m.cubeFace(-Y, X, Z);
            break;
        case MeshKind::Plane:
            m.flat({{-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}}, Y, X, -Z);
            break;
        case MeshKind::Wedge: {
            // Directions up the two slopes, each moving half a unit in z per unit of height.
            // Crossed with the face's right axis they give the outward normals, (0, 0.5, 1) at the
            // front.
            const glm::vec3 up(0, 1, -0.5f), upBack(0, 1, 0.5f);
            m.flat({{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, glm::cross(X, up), X, up);
            m.flat({{0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}, glm::cross(-X, upBack), -X,
                   upBack);
            m.flat({{0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0}}, X, -Z, Y);
            m.flat({{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0}}, -X, Z, Y);
            m.cubeFace(-Y, X, Z);
            break;
        }
        case MeshKind::Cylinder:
            m.revolve({{0.5f, -0.5f, 0, 1, 0}, {0.5f, 0.5f, 0, 1, 1}}, seg);
            m.cap(0.5f, true, seg);
            m.cap(-0.5f, false, seg);
            break;
        case MeshKind::Cone: {
            // Slope normal of a cone 1 tall with radius 0.5.
            const float ny = 0.5f / std::sqrt(1.25f), nr = 1.0f / std::sqrt(1.25f);
            // v ends at 1.118, the slope's length sqrt(1 + 0.25), so the texture is not stretched
            // from rim to tip.
            m.revolve({{0.5f, -0.5f, ny, nr, 0}, {0.0001f, 0.5f, ny, nr, 1.118f}}, seg);
            m.cap(-0.5f, false, seg);
            break;
        }
        case MeshKind::Sphere:
            m.revolve(sphereRows(rings, 0.0f, 0.0f), seg);
            break;
        case MeshKind::Capsule:
            m.revolve(sphereRows(rings, 0.5f, -0.5f), seg);
            break;
        case MeshKind::Torus: {
            const int major = low ? 12 : 24, minor = low ? 6 : 10;
            const float R = 0.35f, r = 0.15f;
            // Both loops include the end value, doubling the seam vertices so the texture can run
            // on: u reaches -2.2 and v 0.94. Low detail makes 13 * 7 = 91 vertices.
            for (int i = 0; i <= major; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(major);
                const glm::vec3 dir(std::cos(a), 0, std::sin(a));
                const glm::vec3 t(std::sin(a), 0, -std::cos(a));
                for (int j = 0; j <= minor; ++j) {
                    const float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(minor);
                    const glm::vec3 n = dir * std::cos(b) + Y * std::sin(b);
                    m.add(dir * R + n * r, n, t, glm::cross(n, t), {-a * R, b * r}, false);
                }
            }
            for (int i = 0; i < major; ++i)
                for (int j = 0; j < minor; ++j) {
                    // Counts from zero, so the builder must be empty before the torus. At low
                    // detail i = 2, j = 3 gives a = 17, and b = 24 is the same point on the next
                    // ring.
                    const auto a = static_cast<std::uint16_t>(i * (minor + 1) + j);
                    const auto b = static_cast<std::uint16_t>(a + minor + 1);
                    m.tri(a, b, static_cast<std::uint16_t>(a + 1));
                    m.tri(static_cast<std::uint16_t>(a + 1), b, static_cast<std::uint16_t>(b + 1));
                }
            break;
        }
        case MeshKind::Count:
            break;
    }
    // The move is spelled out because a member of a local variable is otherwise copied on return.
    return std::move(m.data);
}

}  // namespace hb
