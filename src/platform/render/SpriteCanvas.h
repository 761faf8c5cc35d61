#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Bitmap.h"

namespace hb {

/// A signed distance in cell units (0..1 across the cell, y down); negative inside.
using Shape = std::function<float(glm::vec2)>;

/// Shapes for drawing sprites: distance functions that combine with union, cut and grow.
namespace shape {
Shape circle(glm::vec2 centre, float radius);
Shape ring(glm::vec2 centre, float radius, float halfThickness);
Shape box(glm::vec2 centre, glm::vec2 half, float cornerRadius = 0.0f);
Shape segment(glm::vec2 a, glm::vec2 b, float radius);
Shape ellipse(glm::vec2 centre, glm::vec2 radii, float angleRadians = 0.0f);
/// A convex or concave polygon, corners in order.
Shape polygon(std::vector<glm::vec2> corners);
Shape unite(Shape a, Shape b);
Shape cut(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape grow(Shape a, float by);
}  // namespace shape

/// A square cell that sprites are painted into with anti-aliased shapes, composited "over" in straight alpha.
class SpriteCanvas {
public:
    explicit SpriteCanvas(int size);
    void fill(const Shape& s, glm::vec4 color);
    /// Fills with a vertical gradient from `top` (y = 0) to `bottom` (y = 1).
    void fillGradient(const Shape& s, glm::vec4 top, glm::vec4 bottom);
    /// Fills with a radial gradient from `inner` at `centre` to `outer` at `radius`.
    void fillRadial(const Shape& s, glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer);
    /// A shape with a dark outline `width` wide round it, the usual HUD icon look.
    void outlined(const Shape& s, glm::vec4 color, float width = 0.03f, glm::vec4 outline = {0.08f, 0.08f, 0.1f, 0.85f});
    /// Copies the cell into `target` at pixel (x, y).
    void blit(Bitmap& target, int x, int y) const;

private:
    template <class ColorAt>
    void paint(const Shape& s, ColorAt colorAt);
    int size_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace hb
