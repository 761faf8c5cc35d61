/*
 * Paints shapes given as signed distance functions into a square of float colours. The functions
 * in shape return closures that measure one point, and the combining ones wrap other closures.
 * paint samples the finished closure at each pixel centre, turns distance into coverage and blends
 * the colour over what is there, so the order of fills decides what lies on top. The fill methods
 * differ in how they choose the colour, and blit turns the result into bytes.
 */
#include "platform/render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

namespace hb {
namespace shape {

Shape circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}
Shape ring(glm::vec2 c, float r, float t) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - t; };
}
Shape box(glm::vec2 c, glm::vec2 half, float radius) {
    return [=](glm::vec2 p) {
        // The corner radius is taken off the box first and given back at the end. With half 0.3
        // and radius 0.1, a point 0.5 right of the centre has q = (0.3, -0.2) and a distance of
        // 0.3 - 0.1 = 0.2.
        const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}
Shape segment(glm::vec2 a, glm::vec2 b, float r) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        // Clamping the projection to the two ends gives round caps; a and b must differ, as their
        // squared distance is the divisor.
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - r;
    };
}
Shape ellipse(glm::vec2 c, glm::vec2 radii, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    return [=](glm::vec2 p) {
        const glm::vec2 d = p - c;
        const glm::vec2 q(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
        // A fair approximation of the distance, exact on the axes.
        return (glm::length(q / radii) - 1.0f) * std::min(radii.x, radii.y);
    };
}
Shape polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        // Holds the squared distance until the end, so one square root serves all edges. The
        // polygon needs at least one corner.
        float d = glm::dot(p - v[0], p - v[0]);
        float sign = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const glm::vec2 e = v[j] - v[i], w = p - v[i];
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            // An edge crossing the point's horizontal line on one side of it flips the sign. An
            // odd number of flips means inside, whichever way the corners run.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}
Shape unite(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
Shape cut(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
Shape intersect(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
Shape grow(Shape a, float by) {
    return [=](glm::vec2 p) { return a(p) - by; };
}

}  // namespace shape

SpriteCanvas::SpriteCanvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size), glm::vec4(0.0f)) {}

template <class ColorAt>
void SpriteCanvas::paint(const Shape& s, ColorAt colorAt) {
    const float px = static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / px, (static_cast<float>(y) + 0.5f) / px);
            // The edge is a ramp one pixel wide: distance 0 gives 0.5, and half a pixel inside
            // gives 1.
            const float coverage = std::clamp(0.5f - s(p) * px, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const glm::vec4 c = colorAt(p);
            glm::vec4& dst = pixels_[static_cast<std::size_t>(y * size_ + x)];
            const float a = c.w * coverage;
            const float outA = a + dst.w * (1.0f - a);
            if (outA <= 0.0f) continue;
            // Straight alpha needs both colours weighted by their alpha and the sum divided by the
            // new alpha; the check above keeps that divisor from being zero.
            const glm::vec3 rgb = (glm::vec3(c) * a + glm::vec3(dst) * dst.w * (1.0f - a)) / outA;
            dst = glm::vec4(rgb, outA);
        }
}

void SpriteCanvas::fill(const Shape& s, glm::vec4 color) {
    paint(s, [&](glm::vec2) { return color; });
}

void SpriteCanvas::fillGradient(const Shape& s, glm::vec4 top, glm::vec4 bottom) {
    paint(s, [&](glm::vec2 p) { return glm::mix(top, bottom, p.y); });
}

void SpriteCanvas::fillRadial(const Shape& s, glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer) {
    paint(s, [&](glm::vec2 p) { return glm::mix(inner, outer, std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f)); });
}

void SpriteCanvas::outlined(const Shape& s, glm::vec4 color, float width, glm::vec4 outline) {
    // The grown shape goes first, so the colour then covers its middle and leaves the rim.
    fill(shape::grow(s, width), outline);
    fill(s, color);
}

void SpriteCanvas::blit(Bitmap& target, int x0, int y0) const {
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const glm::vec4 c = glm::clamp(pixels_[static_cast<std::size_t>(y * size_ + x)], 0.0f, 1.0f);
            std::uint8_t* p = target.at(x0 + x, y0 + y);
            for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f);
        }
}

}  // namespace hb
