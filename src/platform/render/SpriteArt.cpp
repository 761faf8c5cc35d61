/*
 * Draws the game's sprites from code instead of image files. Painters build shapes from circles,
 * boxes, segments and polygons, combine them with unite, intersect, cut and grow, and fill them on
 * the SpriteCanvas they are given. Coordinates are fractions of the cell, with y growing
 * downwards, and a box takes its centre and half sizes. Fills stack in call order, so dark
 * backings and glows come first and highlights last. The painters keep no state and are reached
 * from outside through the table that spriteArt() returns.
 */
#include "platform/render/SpriteArt.h"

#include <cmath>

#include "platform/render/SpriteCanvas.h"

namespace hb {
namespace {

using namespace shape;
using glm::vec2;
using glm::vec4;

const vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const vec4 kGold{1.0f, 0.84f, 0.3f, 1.0f};
const vec4 kGoldDark{0.78f, 0.52f, 0.12f, 1.0f};

// Walks ten corners in steps of 36 degrees, alternating outer and inner radius. It starts at -90
// degrees, so the first tip points up: centre (0.5, 0.53) with outer 0.45 puts it at (0.5, 0.08).
// The lower tips reach only 0.81 of the outer radius below the centre, which is why callers place
// the centre slightly under the middle of the cell.
Shape star(vec2 c, float outer, float inner) {
    std::vector<vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
    }
    return polygon(pts);
}

// Palm, four fingers and a thumb joined into one shape. Each finger starts inside the palm, whose
// top edge is at y 0.45, so the union has no gaps, and outlining the result draws no seams between
// the parts.
Shape openHand() {
    Shape s = box({0.52f, 0.64f}, {0.19f, 0.19f}, 0.09f);
    s = unite(s, segment({0.37f, 0.55f}, {0.37f, 0.24f}, 0.055f));
    s = unite(s, segment({0.48f, 0.5f}, {0.48f, 0.14f}, 0.057f));
    s = unite(s, segment({0.59f, 0.5f}, {0.6f, 0.17f}, 0.055f));
    s = unite(s, segment({0.69f, 0.55f}, {0.71f, 0.27f}, 0.05f));
    return unite(s, segment({0.36f, 0.7f}, {0.19f, 0.5f}, 0.058f));
}

void hand(SpriteCanvas& c) { c.outlined(openHand(), kWhite, 0.035f); }

void original(SpriteCanvas& c) {
    c.outlined(unite(ring({0.5f, 0.5f}, 0.28f, 0.035f), circle({0.5f, 0.5f}, 0.06f)), kWhite, 0.025f);
}

// The circle is cut flat at y 0.75 and the base starts at 0.73, so the two overlap and leave no
// slit. Both hooter painters use this silhouette for the dark backing but repeat its two parts to
// colour them separately; change the numbers in all three places together or the rim will no
// longer fit.
Shape dome() {
    return unite(intersect(circle({0.5f, 0.6f}, 0.3f), box({0.5f, 0.5f}, {0.4f, 0.25f})), box({0.5f, 0.8f}, {0.36f, 0.07f}, 0.03f));
}

void hooter0(SpriteCanvas& c) {
    c.fill(grow(dome(), 0.02f), {0.05f, 0.05f, 0.05f, 0.9f});
    c.fillGradient(intersect(circle({0.5f, 0.6f}, 0.3f), box({0.5f, 0.5f}, {0.4f, 0.25f})), {0.45f, 0.08f, 0.08f, 1}, {0.22f, 0.03f, 0.03f, 1});
    c.fill(ellipse({0.4f, 0.45f}, {0.06f, 0.1f}, 0.5f), {1, 1, 1, 0.18f});
    c.fillGradient(box({0.5f, 0.8f}, {0.36f, 0.07f}, 0.03f), {0.35f, 0.35f, 0.38f, 1}, {0.15f, 0.15f, 0.17f, 1});
}

void hooter1(SpriteCanvas& c) {
    // The glow's alpha falls to zero at radius 0.5, the same as the circle's own, so it fades out
    // without a visible edge.
    c.fillRadial(circle({0.5f, 0.55f}, 0.5f), {0.5f, 0.55f}, 0.5f, {1.0f, 0.55f, 0.1f, 0.75f}, {1.0f, 0.2f, 0.0f, 0.0f});
    for (int i = 0; i < 7; ++i) {
        // Spreads seven rays from 18 to 162 degrees, 24 degrees apart. Negating both cosine and
        // sine turns them into the upper half: i = 0 points left and slightly up, i = 3 straight
        // up.
        const float a = 3.14159f * (0.1f + 0.8f * static_cast<float>(i) / 6.0f);
        const vec2 d(-std::cos(a), -std::sin(a));
        // Rays are measured from the dome's centre and begin at 0.36, outside its radius of 0.3
        // plus the 0.02 backing, so a small gap stays between dome and ray.
        c.fill(segment(vec2(0.5f, 0.6f) + d * 0.36f, vec2(0.5f, 0.6f) + d * 0.47f, 0.018f), {1.0f, 0.85f, 0.3f, 0.95f});
    }
    c.fill(grow(dome(), 0.02f), {0.1f, 0.02f, 0.0f, 0.9f});
    c.fillRadial(intersect(circle({0.5f, 0.6f}, 0.3f), box({0.5f, 0.5f}, {0.4f, 0.25f})), {0.45f, 0.5f}, 0.35f, {1.0f, 0.95f, 0.6f, 1},
                 {1.0f, 0.25f, 0.05f, 1});
    c.fillGradient(box({0.5f, 0.8f}, {0.36f, 0.07f}, 0.03f), {0.4f, 0.4f, 0.42f, 1}, {0.18f, 0.18f, 0.2f, 1});
}

void lock(SpriteCanvas& c) {
    // Keeps the ring down to y 0.46 and adds straight legs at x 0.33 and 0.67, which is the centre
    // plus or minus the ring's radius of 0.17. The legs end at y 0.5, below the body's top edge at
    // 0.45, so the body painted later hides the cut ends.
    const Shape shackle = unite(intersect(ring({0.5f, 0.38f}, 0.17f, 0.045f), box({0.5f, 0.3f}, {0.3f, 0.16f})),
                                unite(segment({0.33f, 0.38f}, {0.33f, 0.5f}, 0.045f), segment({0.67f, 0.38f}, {0.67f, 0.5f}, 0.045f)));
    const Shape body = box({0.5f, 0.66f}, {0.27f, 0.21f}, 0.05f);
    // Growing the union rather than each part gives one rim around the whole silhouette. Painted
    // first, it shows only where it sticks out past the coloured fills.
    c.fill(grow(unite(shackle, body), 0.025f), {0.08f, 0.06f, 0.04f, 0.85f});
    c.fillGradient(shackle, {0.85f, 0.86f, 0.9f, 1}, {0.5f, 0.52f, 0.56f, 1});
    c.fillGradient(body, kGold, kGoldDark);
    c.fill(unite(circle({0.5f, 0.62f}, 0.05f), polygon({{0.47f, 0.63f}, {0.53f, 0.63f}, {0.55f, 0.76f}, {0.45f, 0.76f}})),
           {0.2f, 0.13f, 0.04f, 1});
}

void fruit(SpriteCanvas& c) {
    const Shape apple = unite(unite(circle({0.39f, 0.58f}, 0.27f), circle({0.61f, 0.58f}, 0.27f)), circle({0.5f, 0.7f}, 0.22f));
    // Stem and leaf go before the apple. The stem's foot at y 0.36 lies just inside the notch
    // between the two upper circles, at about 0.33, so the apple covers it.
    c.fill(segment({0.5f, 0.36f}, {0.55f, 0.14f}, 0.028f), {0.35f, 0.2f, 0.08f, 1});
    c.fill(ellipse({0.66f, 0.22f}, {0.12f, 0.05f}, -0.5f), {0.3f, 0.65f, 0.2f, 1});
    c.fill(grow(apple, 0.02f), {0.25f, 0.02f, 0.02f, 0.8f});
    c.fillRadial(apple, {0.38f, 0.45f}, 0.5f, {1.0f, 0.35f, 0.28f, 1}, {0.55f, 0.04f, 0.05f, 1});
    c.fill(ellipse({0.35f, 0.46f}, {0.05f, 0.09f}, 0.4f), {1, 1, 1, 0.45f});
}

void book(SpriteCanvas& c) {
    c.fill(box({0.54f, 0.54f}, {0.3f, 0.38f}, 0.03f), {0.2f, 0.15f, 0.1f, 0.9f});
    // The pages sit down and to the right of the cover. They reach x 0.81 while the cover with its
    // rim ends at 0.79, which leaves a thin strip of paper in view.
    c.fill(box({0.53f, 0.53f}, {0.28f, 0.36f}, 0.02f), {0.96f, 0.94f, 0.86f, 1});
    const Shape cover = box({0.47f, 0.47f}, {0.3f, 0.38f}, 0.03f);
    c.fill(grow(cover, 0.02f), {0.05f, 0.06f, 0.12f, 0.9f});
    c.fillGradient(cover, {0.25f, 0.42f, 0.85f, 1}, {0.12f, 0.22f, 0.55f, 1});
    c.fill(box({0.21f, 0.47f}, {0.035f, 0.38f}), {0.08f, 0.14f, 0.4f, 1});
    c.fill(box({0.52f, 0.32f}, {0.16f, 0.03f}, 0.01f), {1.0f, 0.85f, 0.4f, 1});
    c.fill(box({0.52f, 0.42f}, {0.12f, 0.018f}, 0.01f), {1.0f, 0.85f, 0.4f, 0.8f});
}

void statue(SpriteCanvas& c) {
    const Shape figure = unite(unite(circle({0.5f, 0.3f}, 0.13f), box({0.5f, 0.46f}, {0.06f, 0.06f})),
                               polygon({{0.27f, 0.76f}, {0.73f, 0.76f}, {0.66f, 0.52f}, {0.34f, 0.52f}}));
    const Shape base = box({0.5f, 0.85f}, {0.27f, 0.07f}, 0.02f);
    // Figure and base are 0.02 apart, from y 0.76 to 0.78. Growing both by 0.025 closes that gap
    // in the backing, so a dark line separates them.
    c.fill(grow(unite(figure, base), 0.025f), {0.1f, 0.07f, 0.03f, 0.85f});
    c.fillRadial(figure, {0.42f, 0.3f}, 0.55f, {1.0f, 0.9f, 0.55f, 1}, {0.62f, 0.4f, 0.12f, 1});
    c.fillGradient(base, {0.55f, 0.55f, 0.58f, 1}, {0.3f, 0.3f, 0.33f, 1});
}

void phone(SpriteCanvas& c) {
    const Shape body = box({0.5f, 0.5f}, {0.23f, 0.41f}, 0.07f);
    // The rim is light here because the body itself is nearly black.
    c.fill(grow(body, 0.02f), {0.7f, 0.7f, 0.75f, 0.9f});
    c.fill(body, {0.1f, 0.1f, 0.12f, 1});
    c.fillGradient(box({0.5f, 0.48f}, {0.19f, 0.31f}, 0.02f), {0.35f, 0.7f, 1.0f, 1}, {0.15f, 0.3f, 0.75f, 1});
    c.fill(circle({0.5f, 0.86f}, 0.028f), {0.5f, 0.5f, 0.55f, 1});
    c.fill(segment({0.44f, 0.135f}, {0.56f, 0.135f}, 0.01f), {0.4f, 0.4f, 0.45f, 1});
}

void joystick(SpriteCanvas& c) {
    c.fill(circle({0.5f, 0.5f}, 0.46f), {1, 1, 1, 0.16f});
    c.fill(ring({0.5f, 0.5f}, 0.455f, 0.02f), {1, 1, 1, 0.8f});
}

void joystickKnob(SpriteCanvas& c) {
    // The shadow is 0.02 larger and 0.02 lower than the knob, so both tops meet at y 0.08 and the
    // shadow shows at the sides and below.
    c.fill(circle({0.5f, 0.52f}, 0.44f), {0, 0, 0, 0.25f});
    c.fillRadial(circle({0.5f, 0.5f}, 0.42f), {0.42f, 0.4f}, 0.55f, {1, 1, 1, 0.95f}, {0.72f, 0.74f, 0.78f, 0.95f});
}

void footprint(SpriteCanvas& c) {
    c.fill(unite(ellipse({0.5f, 0.34f}, {0.16f, 0.25f}), ellipse({0.5f, 0.79f}, {0.125f, 0.14f})), kWhite);
}

// Paints a grey rim 0.02 wide and a face inside it. The face's corner radius is smaller by the
// same 0.02, which keeps the rim even around the corners.
void roundedButton(SpriteCanvas& c, float top, float bottom) {
    const Shape r = box({0.5f, 0.5f}, {0.49f, 0.49f}, 0.22f);
    c.fill(r, {0.62f, 0.62f, 0.64f, 1});
    c.fillGradient(box({0.5f, 0.5f}, {0.47f, 0.47f}, 0.2f), {top, top, top, 1}, {bottom, bottom, bottom, 1});
}
void button(SpriteCanvas& c) { roundedButton(c, 1.0f, 0.84f); }
// The gradient is reversed as well as darkened: 0.7 at the top and 0.82 below, against 1.0 and
// 0.84 for the raised button, so the face looks pushed in.
void buttonPressed(SpriteCanvas& c) { roundedButton(c, 0.7f, 0.82f); }

void panel(SpriteCanvas& c) {
    c.fill(box({0.5f, 0.5f}, {0.49f, 0.49f}, 0.2f), {0.78f, 0.78f, 0.8f, 1});
    c.fill(box({0.5f, 0.5f}, {0.475f, 0.475f}, 0.19f), {0.98f, 0.98f, 0.98f, 1});
}

void disc(SpriteCanvas& c) { c.fill(circle({0.5f, 0.5f}, 0.48f), kWhite); }

// A parking zone's mark on the ground: a faint disc in a solid ring with a large P, so the zone reads as a parking
// place by its shape, whatever its tint (which tells how near the car is).
void parkingMark(SpriteCanvas& c) {
    c.fill(circle({0.5f, 0.5f}, 0.44f), {1.0f, 1.0f, 1.0f, 0.35f});
    c.fill(ring({0.5f, 0.5f}, 0.44f, 0.04f), kWhite);
    // The bowl is a rounded box with a rounded hole from x 0.39 to 0.57.
    const Shape bowl = cut(box({0.5f, 0.37f}, {0.17f, 0.13f}, 0.13f), box({0.48f, 0.37f}, {0.09f, 0.05f}, 0.05f));
    // Cutting away everything left of x 0.39 removes the bowl's rounded left end, which would
    // otherwise round off where it meets the stem. The stem spans x 0.32 to 0.42, so it overlaps
    // the cut edge and closes the letter.
    c.fill(unite(box({0.37f, 0.5f}, {0.05f, 0.26f}), cut(bowl, box({0.34f, 0.37f}, {0.05f, 0.14f}))), kWhite);
}

void arrow(SpriteCanvas& c) {
    c.outlined(polygon({{0.5f, 0.08f}, {0.88f, 0.5f}, {0.63f, 0.5f}, {0.63f, 0.92f}, {0.37f, 0.92f}, {0.37f, 0.5f}, {0.12f, 0.5f}}), kWhite,
               0.03f);
}

void waypoint(SpriteCanvas& c) {
    // The triangle's upper corners lie 0.278 from the circle's centre, just inside its radius of
    // 0.28, so the sides of the pin run on from the circle without a step.
    const Shape pin = unite(circle({0.5f, 0.38f}, 0.28f), polygon({{0.26f, 0.52f}, {0.74f, 0.52f}, {0.5f, 0.95f}}));
    c.fill(grow(pin, 0.025f), {0.15f, 0.02f, 0.02f, 0.85f});
    c.fillGradient(pin, {1.0f, 0.3f, 0.25f, 1}, {0.7f, 0.05f, 0.05f, 1});
    c.fill(circle({0.5f, 0.38f}, 0.11f), kWhite);
}

void coin(SpriteCanvas& c) {
    c.fill(circle({0.5f, 0.5f}, 0.46f), {0.5f, 0.32f, 0.05f, 1});
    c.fillRadial(circle({0.5f, 0.5f}, 0.43f), {0.4f, 0.38f}, 0.6f, {1.0f, 0.93f, 0.55f, 1}, kGoldDark);
    c.fill(ring({0.5f, 0.5f}, 0.33f, 0.02f), {0.72f, 0.5f, 0.1f, 1});
    c.fill(star({0.5f, 0.52f}, 0.2f, 0.09f), {0.8f, 0.58f, 0.12f, 1});
}

void pause(SpriteCanvas& c) {
    c.outlined(unite(box({0.34f, 0.5f}, {0.09f, 0.3f}, 0.03f), box({0.66f, 0.5f}, {0.09f, 0.3f}, 0.03f)), kWhite, 0.025f);
}

void door(SpriteCanvas& c) {
    c.fill(box({0.5f, 0.52f}, {0.3f, 0.45f}, 0.02f), {0.25f, 0.15f, 0.08f, 1});
    c.fillGradient(box({0.5f, 0.53f}, {0.26f, 0.42f}, 0.01f), {0.72f, 0.48f, 0.27f, 1}, {0.5f, 0.32f, 0.17f, 1});
    // The panels are partly transparent, so the door's gradient still shows through them.
    c.fill(box({0.5f, 0.33f}, {0.18f, 0.14f}, 0.02f), {0.42f, 0.26f, 0.13f, 0.6f});
    c.fill(box({0.5f, 0.72f}, {0.18f, 0.16f}, 0.02f), {0.42f, 0.26f, 0.13f, 0.6f});
    c.fill(circle({0.68f, 0.55f}, 0.035f), kGold);
}

void hand2(SpriteCanvas& c) {
    Shape fist = box({0.5f, 0.6f}, {0.22f, 0.2f}, 0.1f);
    // Knuckles are 0.113 apart with a radius of 0.075, so neighbours overlap and form a bumpy edge
    // without holes.
    for (int i = 0; i < 4; ++i) fist = unite(fist, circle({0.33f + 0.113f * static_cast<float>(i), 0.42f}, 0.075f));
    fist = unite(fist, segment({0.3f, 0.62f}, {0.46f, 0.56f}, 0.06f));
    c.outlined(fist, kWhite, 0.035f);
    // Three finger lines, drawn after the outlined fist, fall midway between knuckles: the first
    // at x 0.385, between centres 0.33 and 0.443.
    for (int i = 0; i < 3; ++i)
        c.fill(segment({0.385f + 0.113f * static_cast<float>(i), 0.4f}, {0.385f + 0.113f * static_cast<float>(i), 0.5f}, 0.008f),
               {0.4f, 0.4f, 0.42f, 1});
}

void boxIcon(SpriteCanvas& c) {
    const Shape front = box({0.45f, 0.62f}, {0.3f, 0.24f});
    // Top and side reuse the front's corner at (0.75, 0.38) and share the edge to (0.88, 0.25), so
    // the faces meet exactly. Move a shared corner in each shape that uses it.
    const Shape top = polygon({{0.15f, 0.38f}, {0.75f, 0.38f}, {0.88f, 0.25f}, {0.3f, 0.25f}});
    const Shape side = polygon({{0.75f, 0.38f}, {0.88f, 0.25f}, {0.88f, 0.72f}, {0.75f, 0.86f}});
    c.fill(grow(unite(front, unite(top, side)), 0.02f), {0.15f, 0.09f, 0.03f, 0.9f});
    c.fill(front, {0.78f, 0.56f, 0.3f, 1});
    c.fill(top, {0.9f, 0.7f, 0.42f, 1});
    c.fill(side, {0.6f, 0.42f, 0.2f, 1});
    c.fill(box({0.45f, 0.5f}, {0.06f, 0.12f}), {0.92f, 0.85f, 0.65f, 1});
}

void starIcon(SpriteCanvas& c) {
    c.fill(grow(star({0.5f, 0.53f}, 0.45f, 0.19f), 0.02f), {0.45f, 0.28f, 0.02f, 0.9f});
    c.fillRadial(star({0.5f, 0.53f}, 0.45f, 0.19f), {0.45f, 0.4f}, 0.5f, {1.0f, 0.95f, 0.6f, 1}, {0.95f, 0.62f, 0.08f, 1});
}

// A star not yet earned: only its outline, so it differs from an earned one by shape, not only by colour.
void starOutline(SpriteCanvas& c) {
    const Shape whole = star({0.5f, 0.53f}, 0.45f, 0.19f);
    c.fill(grow(whole, 0.02f), {0.1f, 0.1f, 0.1f, 0.6f});
    // Subtracting the star shrunk by 0.045 leaves a band just inside its edge. The translucent
    // backing stays visible in the middle.
    c.fill(cut(whole, grow(whole, -0.045f)), {0.85f, 0.85f, 0.85f, 1});
}

// A game controller: the "more games" icon.
void gamepadIcon(SpriteCanvas& c) {
    Shape body = unite(box({0.5f, 0.5f}, {0.3f, 0.15f}, 0.12f),
                       unite(ellipse({0.27f, 0.6f}, {0.16f, 0.2f}, -0.4f), ellipse({0.73f, 0.6f}, {0.16f, 0.2f}, 0.4f)));
    c.fill(grow(body, 0.025f), {0.08f, 0.1f, 0.16f, 0.9f});
    c.fillGradient(body, {0.95f, 0.96f, 1.0f, 1}, {0.7f, 0.74f, 0.82f, 1});
    const Shape cross = unite(box({0.3f, 0.52f}, {0.09f, 0.03f}), box({0.3f, 0.52f}, {0.03f, 0.09f}));
    c.fill(cross, {0.15f, 0.17f, 0.22f, 1});
    // The four buttons sit 0.08 from a common centre at (0.68, 0.55), far enough apart for their
    // 0.04 radii not to touch.
    c.fill(circle({0.68f, 0.47f}, 0.04f), {0.2f, 0.7f, 0.3f, 1});
    c.fill(circle({0.76f, 0.55f}, 0.04f), {0.85f, 0.2f, 0.2f, 1});
    c.fill(circle({0.6f, 0.55f}, 0.04f), {0.25f, 0.45f, 0.9f, 1});
    c.fill(circle({0.68f, 0.63f}, 0.04f), {0.95f, 0.75f, 0.15f, 1});
}

void siren(SpriteCanvas& c) {
    // The two glows come first so that the bar and lamps stay crisp on top. They overlap between x
    // 0.4 and 0.6, where blue and red mix.
    c.fillRadial(circle({0.3f, 0.52f}, 0.3f), {0.3f, 0.52f}, 0.3f, {0.3f, 0.5f, 1.0f, 0.6f}, {0.2f, 0.3f, 1.0f, 0.0f});
    c.fillRadial(circle({0.7f, 0.52f}, 0.3f), {0.7f, 0.52f}, 0.3f, {1.0f, 0.3f, 0.2f, 0.6f}, {1.0f, 0.1f, 0.1f, 0.0f});
    c.fill(box({0.5f, 0.7f}, {0.42f, 0.08f}, 0.03f), {0.15f, 0.15f, 0.17f, 1});
    c.fill(box({0.5f, 0.56f}, {0.03f, 0.1f}), {0.3f, 0.3f, 0.32f, 1});
    c.fillRadial(box({0.3f, 0.56f}, {0.15f, 0.1f}, 0.07f), {0.28f, 0.52f}, 0.2f, {0.7f, 0.85f, 1.0f, 1}, {0.1f, 0.25f, 0.9f, 1});
    c.fillRadial(box({0.7f, 0.56f}, {0.15f, 0.1f}, 0.07f), {0.68f, 0.52f}, 0.2f, {1.0f, 0.8f, 0.7f, 1}, {0.9f, 0.1f, 0.08f, 1});
}

void banknote(SpriteCanvas& c) {
    const Shape note = box({0.5f, 0.5f}, {0.47f, 0.24f}, 0.02f);
    c.fill(note, {0.28f, 0.48f, 0.3f, 1});
    c.fillGradient(box({0.5f, 0.5f}, {0.44f, 0.21f}, 0.015f), {0.68f, 0.84f, 0.6f, 1}, {0.5f, 0.7f, 0.45f, 1});
    c.fill(ring({0.5f, 0.5f}, 0.13f, 0.015f), {0.28f, 0.48f, 0.3f, 1});
    c.fill(circle({0.5f, 0.5f}, 0.1f), {0.78f, 0.9f, 0.72f, 1});
    c.fill(circle({0.15f, 0.36f}, 0.04f), {0.3f, 0.5f, 0.32f, 1});
    c.fill(circle({0.85f, 0.64f}, 0.04f), {0.3f, 0.5f, 0.32f, 1});
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Names are views of string literals; a name built at run time would need storage that
// lasts as long. Entries that give no content rectangle cover the whole cell, while Footprint and
// Banknote narrow it to just around their drawing: the note spans x 0.03 to 0.97 and its rectangle
// 0.02 to 0.98. Change such a rectangle along with its painter.
const std::vector<SpriteArt>& spriteArt() {
    static const std::vector<SpriteArt> table = {
        {"Hand", hand},
        {"Original", original},
        {"Hooter0", hooter0},
        {"Hooter1", hooter1},
        {"Lock", lock},
        {"Fruit", fruit},
        {"Book", book},
        {"Statue", statue},
        {"Phone", phone},
        {"Joystick", joystick},
        {"JoystickKnob", joystickKnob},
        {"Footprint", footprint, false, {0.28f, 0.05f, 0.72f, 0.95f}},
        {"Button", button, true},
        {"ButtonPressed", buttonPressed, true},
        {"Panel", panel, true},
        {"Circle", disc},
        {"ParkingMark", parkingMark},
        {"Arrow", arrow},
        {"Waypoint", waypoint},
        {"Coin", coin},
        {"Pause", pause},
        {"Door", door},
        {"Hand2", hand2},
        {"Box", boxIcon},
        {"Star", starIcon},
        {"StarOutline", starOutline},
        {"Gamepad", gamepadIcon},
        {"Siren", siren},
        {"Banknote", banknote, false, {0.02f, 0.25f, 0.98f, 0.75f}},
    };
    return table;
}

}  // namespace hb
