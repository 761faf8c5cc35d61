/*
 * Fills a scene with a fixed street and a UI canvas, all from literal numbers, so each build
 * places the same things. buildRenderTestScene is the way in: it lays the ground, has house, tree
 * and car add the larger things, sets up lights, footprints, particles and two cameras, and ends
 * with testUi. Meshes go through part, while UI elements go through uiObject and then image or
 * text. The second camera and the minimap's Image are joined only by the texture name "MiniMap".
 * The swatch, the button and the minimap object take their names from constants in the header.
 */
#include "tools/RenderTestScene.h"

#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace hb {
namespace {

// Position, scale and rotation are local: relative to the parent when one is given, and in world
// space otherwise. The object is returned so that the caller can add more to it, as the street
// lamp does with its Light.
SceneObject& part(Scene& scene, const std::string& name, const char* mesh, const char* material, glm::vec3 position, glm::vec3 scale,
                  glm::vec3 color = glm::vec3(1.0f), float uvScale = 1.0f, glm::vec3 euler = glm::vec3(0.0f), SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent);
    o.transform.setLocalPosition(position);
    o.transform.setLocalScale(scale);
    o.transform.setLocalEulerDegrees(euler);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material = material;
    r.color = color;
    r.uvScale = uvScale;
    return o;
}

// The root carries only the position, so the parts are laid out around the middle of the house's
// floor and move with it. The sizes here and below count on meshes one unit across.
void house(Scene& scene, glm::vec3 at) {
    SceneObject& root = scene.createObject("House");
    root.transform.setLocalPosition(at);
    const glm::vec3 white(0.95f);
    // A box 3 high centred at 1.5 stands on the floor and ends at 3. The roof, 2 high and centred
    // at 4, starts exactly there. Changing one height means moving the other.
    part(scene, "Walls", "box", "brick", {0, 1.5f, 0}, {8, 3, 6}, glm::vec3(1.0f), 1.0f, {}, &root);
    // The plinth is 0.1 wider and deeper than the walls, so its faces stand 0.05 outside them.
    // Equal sizes would put two faces in one plane and make them flicker.
    part(scene, "Plinth", "box", "concrete", {0, 0.15f, 0}, {8.1f, 0.3f, 6.1f}, glm::vec3(0.9f), 1.0f, {}, &root);
    part(scene, "Roof", "wedge", "roof", {0, 4.0f, 0}, {8.8f, 2.0f, 6.8f}, glm::vec3(1.0f), 1.0f, {}, &root);
    // Spans 3.7 to 5.5 in height: the foot is hidden in the roof and the top stands 0.5 above the
    // ridge at 5.
    part(scene, "Chimney", "box", "brick", {2.4f, 4.6f, 1.0f}, {0.7f, 1.8f, 0.7f}, glm::vec3(0.9f), 1.0f, {}, &root);
    // Front door with frame and step, towards -Z (the street).
    part(scene, "DoorFrame", "box", "paint", {0, 1.1f, -3.02f}, {1.3f, 2.3f, 0.08f}, white, 1.0f, {}, &root);
    // Each layer of the door ends nearer the street than the one behind it: the frame's front is
    // at z -3.06, the door's at -3.11 and the knob's at -3.17.
    part(scene, "main_door", "box", "wood", {0, 1.05f, -3.08f}, {1.0f, 2.1f, 0.06f}, {0.55f, 0.3f, 0.2f}, 1.0f, {}, &root);
    part(scene, "Knob", "sphere", "metal", {0.38f, 1.05f, -3.13f}, glm::vec3(0.08f), {1.0f, 0.85f, 0.4f}, 1.0f, {}, &root);
    part(scene, "Step", "box", "concrete", {0, 0.1f, -3.4f}, {1.8f, 0.2f, 0.7f}, glm::vec3(1.0f), 1.0f, {}, &root);
    for (float wx : {-2.6f, 2.6f}) {
        const float wy = 1.6f;
        // The window is built in thin layers whose fronts step towards the street: frame -3.06,
        // pane -3.07, glass -3.08, bar -3.095. Moving one by a hundredth can hide it behind its
        // neighbour.
        part(scene, "WindowFrame", "box", "paint", {wx, wy, -3.03f}, {1.5f, 1.3f, 0.06f}, white, 1.0f, {}, &root);
        part(scene, "WindowPane", "box", "paint", {wx, wy, -3.065f}, {1.3f, 1.1f, 0.01f}, {0.16f, 0.19f, 0.24f}, 1.0f, {}, &root);
        part(scene, "WindowGlass", "box", "glass", {wx, wy, -3.075f}, {1.3f, 1.1f, 0.01f}, glm::vec3(1.0f), 1.0f, {}, &root);
        part(scene, "WindowBar", "box", "paint", {wx, wy, -3.085f}, {0.06f, 1.1f, 0.02f}, white, 1.0f, {}, &root);
        // The sill's top, at 0.95, meets the lower edge of the frame.
        part(scene, "WindowSill", "box", "concrete", {wx, wy - 0.7f, -3.12f}, {1.7f, 0.1f, 0.25f}, glm::vec3(1.0f), 1.0f, {}, &root);
    }
}

// There is no root object here: every part gets the world position added. All offsets and sizes
// are multiplied by size, so the proportions stay the same. At 1.3 the trunk is 3.12 high and
// centred at 1.56, still standing on the ground.
void tree(Scene& scene, glm::vec3 at, float size) {
    part(scene, "Trunk", "cylinder", "wood", at + glm::vec3(0, 1.2f * size, 0), {0.35f * size, 2.4f * size, 0.35f * size}, {0.6f, 0.45f, 0.35f});
    // The lowest point of the main crown is at 1.9 * size, below the trunk's top at 2.4 * size, so
    // no gap shows between them.
    part(scene, "Crown", "sphere", "leaves", at + glm::vec3(0, 3.2f * size, 0), glm::vec3(2.6f * size), glm::vec3(1.0f), 0.8f);
    part(scene, "Crown", "sphere", "leaves", at + glm::vec3(0.7f * size, 2.7f * size, 0.4f * size), glm::vec3(1.8f * size), {0.9f, 1.0f, 0.85f}, 0.8f);
    part(scene, "Crown", "sphere", "leaves", at + glm::vec3(-0.6f * size, 2.8f * size, -0.3f * size), glm::vec3(1.7f * size), {1.0f, 1.0f, 0.9f}, 0.8f);
}

void car(Scene& scene, glm::vec3 at) {
    SceneObject& root = scene.createObject("Car");
    root.tag = "Player";
    root.transform.setLocalPosition(at);
    // The car is modelled with its length along z; the quarter turn lays it along the road, which
    // runs in x.
    root.transform.setLocalEulerDegrees({0, 90, 0});
    const glm::vec3 red(0.75f, 0.1f, 0.08f);
    part(scene, "Body", "box", "paint", {0, 0.65f, 0}, {1.8f, 0.6f, 4.2f}, red, 1.0f, {}, &root);
    part(scene, "Cabin", "box", "paint", {0, 1.2f, -0.2f}, {1.6f, 0.55f, 2.2f}, red, 1.0f, {}, &root);
    // At 1.64 wide the glass stands 0.02 out of the cabin on either side, but it is shorter and
    // lower than the cabin, so only its sides show.
    part(scene, "Windscreen", "box", "glass", {0, 1.2f, -0.2f}, {1.64f, 0.45f, 2.0f}, {0.6f, 0.7f, 0.8f}, 1.0f, {}, &root);
    for (int i = 0; i < 4; ++i) {
        // The lowest bit of i picks the side and i < 2 the end: 0 and 1 are the pair at z 1.3, 2
        // and 3 the pair at -1.3.
        const float x = i % 2 ? 0.85f : -0.85f, z = i < 2 ? 1.3f : -1.3f;
        // The cylinder stands upright by default, so 90 degrees about z lays its axis across the
        // car. The centre's height, 0.38, is half the diameter of 0.76, which makes the wheel
        // touch the ground.
        part(scene, "Wheel", "cylinder", "fabric", {x, 0.38f, z}, {0.76f, 0.3f, 0.76f}, glm::vec3(0.12f), 1.0f, {0, 0, 90}, &root);
        // The hub is as thick as the wheel, so the factor 1.02 is what brings it out: its outer
        // face lies 0.017 beyond the tyre's.
        part(scene, "Hub", "cylinder", "metal", {x * 1.02f, 0.38f, z}, {0.36f, 0.3f, 0.36f}, glm::vec3(0.9f), 1.0f, {0, 0, 90}, &root);
    }
    part(scene, "HeadlightL", "box", "paint", {-0.6f, 0.72f, 2.11f}, {0.35f, 0.15f, 0.02f}, {1.0f, 1.0f, 0.85f}, 1.0f, {}, &root);
    part(scene, "HeadlightR", "box", "paint", {0.6f, 0.72f, 2.11f}, {0.35f, 0.15f, 0.02f}, {1.0f, 1.0f, 0.85f}, 1.0f, {}, &root);
}


/// A UI object placed by its UiRect: anchors, pivot, offset and size in the canvas's reference pixels.
SceneObject& uiObject(Scene& scene, const std::string& name, SceneObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    SceneObject& o = scene.createObject(name, &parent);
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = {anchorMin, 0.0f};
    r.anchorMax = {anchorMax, 0.0f};
    r.pivot = {pivot, 0.0f};
    r.anchoredPosition = {position, 0.0f};
    r.sizeDelta = {size, 0.0f};
    return o;
}

// Returns the new component so that callers can set the rarer fields, such as preserveAspect or
// cameraTexture, on it.
Image& image(SceneObject& o, const std::string& sprite, glm::vec3 color, float alpha = 1.0f) {
    auto& img = o.addComponent<Image>();
    img.sprite = sprite;
    img.color = color;
    img.alpha = alpha;
    return img;
}

Text& text(SceneObject& o, const std::string& s, float size, glm::vec3 color, const char* alignment = "center") {
    auto& t = o.addComponent<Text>();
    t.text = s;
    t.fontSize = size;
    t.color = color;
    t.alignment = alignment;
    return t;
}

void testUi(Scene& scene) {
    SceneObject& root = scene.createObject("TestCanvas");
    root.addComponent<Canvas>();  // 1920x1080 reference, as the game's canvases
    // Anchors run from 0 to 1 with y upwards, so an offset from a top corner needs a negative y to
    // come into view, and one from a right corner a negative x.
    const glm::vec2 topLeft(0, 1), topRight(1, 1), bottomLeft(0, 0), bottomRight(1, 0), middle(0.5f, 0.5f);

    SceneObject& title = uiObject(scene, "TitlePanel", root, topLeft, topLeft, topLeft, {30, -24}, {690, 120});
    image(title, "Panel", {0.05f, 0.07f, 0.1f}, 0.55f).raycastTarget = false;
    // With anchors in opposite corners the size is added to the parent's, so -36 makes the text
    // 654 wide in the 690 panel. Shifted by 18, it keeps 36 free on the left and ends at the
    // panel's right edge.
    text(uiObject(scene, "Title", title, {0, 0}, {1, 1}, middle, {18, 0}, {-36, 0}), "Housebreak", 84, glm::vec3(1.0f), "left");

    image(uiObject(scene, kSwatchName, root, topRight, topRight, topRight, {-42, -36}, {168, 84}), "", glm::vec3(kSwatchColor));

    SceneObject& play = uiObject(scene, kButtonName, root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 72}, {420, 138});
    image(play, "Button", glm::vec3(kButtonColor));
    play.addComponent<Button>();
    text(uiObject(scene, "Label", play, {0, 0}, {1, 1}, middle, {0, 0}, {0, 0}), "PLAY", 72, glm::vec3(1.0f));

    // The fill spans the filled part of the bar; the handle rides on the fill's right end.
    SceneObject& bar = uiObject(scene, "Volume", root, bottomLeft, bottomLeft, bottomLeft, {60, 78}, {480, 42});
    image(bar, "Button", {0.1f, 0.1f, 0.12f}, 0.7f);
    SceneObject& fill = uiObject(scene, "Fill", bar, {0, 0}, {1, 1}, middle, {0, 0}, {0, 0});
    image(fill, "Button", {0.3f, 0.85f, 0.35f});
    auto& slider = bar.addComponent<Slider>();
    slider.fillRect = &fill;
    // The fill is assigned before the value. At 0.6 it covers 288 of the bar's 480, and the
    // handle, a child anchored to the fill's right edge, sits there too.
    slider.setValue(0.6f);
    image(uiObject(scene, "Handle", fill, {1, 0.5f}, {1, 0.5f}, middle, {0, 0}, {72, 72}), "Circle", glm::vec3(1.0f));
    text(uiObject(scene, "Timer", bar, topLeft, {1, 1}, bottomLeft, {0, 18}, {0, 60}), "Timer 0:42", 48, {1, 1, 0.6f}, "left");

    image(uiObject(scene, "CrossHair", root, middle, middle, middle, {0, 0}, {96, 96}), "Hand", glm::vec3(1.0f)).preserveAspect = true;
    const char* icons[] = {"Fruit", "Book", "Statue", "Phone", "Lock", "Coin", "Banknote", "Footprint"};
    // The count must match the icons array. Icons 78 wide every 90 leave gaps of 12, and the row
    // starts 18 below the title panel, which ends 144 under the top.
    for (int i = 0; i < 8; ++i)
        image(uiObject(scene, std::string("Icon") + icons[i], root, topLeft, topLeft, topLeft, {30.0f + 90.0f * static_cast<float>(i), -162}, {78, 78}),
              icons[i], glm::vec3(1.0f))
            .preserveAspect = true;

    // The pivot is the ring's middle, so half of 306 taken from 186 leaves 33 to both screen
    // edges. The map of 288 inside it leaves a rim of 9.
    SceneObject& ring = uiObject(scene, "MiniMapRing", root, bottomRight, bottomRight, middle, {-186, 186}, {306, 306});
    image(ring, "Circle", glm::vec3(1.0f), 0.9f);
    SceneObject& map = uiObject(scene, kMiniMapName, ring, middle, middle, middle, {0, 0}, {288, 288});
    auto& picture = image(map, "", glm::vec3(1.0f));
    // Must be the same name as the minimap camera's targetTexture in buildRenderTestScene.
    picture.cameraTexture = "MiniMap";
    picture.circleMask = true;
    image(uiObject(scene, "You", map, middle, middle, middle, {0, 0}, {42, 42}), "Arrow", {1, 0.3f, 0.2f});
}

}  // namespace

void buildRenderTestScene(Scene& scene) {
    SceneObject& sun = scene.createObject("Sun");
    sun.transform.setLocalEulerDegrees({48, 35, 0});
    sun.addComponent<Light>();

    part(scene, "Lawn", "plane", "grass", {0, 0, 10}, {80, 1, 40}, glm::vec3(1.0f), 0.5f);
    // The flat layers differ slightly in height so that none shares a plane with what it covers:
    // lawn 0, road 0.01, markings 0.022, path 0.04, pavement 0.12, kerb 0.16.
    part(scene, "Road", "box", "asphalt", {0, -0.02f, -11}, {120, 0.06f, 8}, glm::vec3(1.0f), 0.5f);
    // Dashes 2.5 long every 5 leave gaps of the same length, from x -60 to 60, the two ends of the
    // road.
    for (int i = -12; i <= 12; ++i)
        part(scene, "Marking", "box", "paint", {static_cast<float>(i) * 5.0f, 0.012f, -11}, {2.5f, 0.02f, 0.15f}, glm::vec3(0.95f));
    part(scene, "Pavement", "box", "concrete", {0, 0.06f, -5.8f}, {120, 0.12f, 2.4f}, glm::vec3(1.0f), 0.8f);
    part(scene, "Kerb", "box", "concrete", {0, 0.08f, -7.05f}, {120, 0.16f, 0.2f}, glm::vec3(0.8f));
    part(scene, "Path", "box", "tiles", {0, 0.02f, -3.3f}, {1.6f, 0.04f, 2.6f}, {0.85f, 0.75f, 0.65f}, 1.5f);

    house(scene, {0, 0, 2});
    // A neighbour down the street, plastered.
    part(scene, "NeighbourWalls", "box", "plaster", {15, 1.6f, 3}, {7, 3.2f, 6}, {0.95f, 0.88f, 0.72f});
    part(scene, "NeighbourRoof", "wedge", "roof", {15, 4.1f, 3}, {7.6f, 1.8f, 6.6f}, {0.7f, 0.7f, 0.75f});
    part(scene, "NeighbourDoor", "box", "wood", {15, 1.05f, -0.04f}, {1.0f, 2.1f, 0.06f}, {0.3f, 0.4f, 0.55f});

    // The nine posts stand from x -8 to 0, the same span as the two rails below, which are 8 long
    // and centred at -4.
    for (int i = 0; i < 9; ++i) {
        const float x = -8.0f + static_cast<float>(i) * 1.0f;
        part(scene, "FencePost", "box", "wood", {x, 0.5f, -4.6f}, {0.1f, 1.0f, 0.1f}, {0.95f, 0.95f, 0.95f});
    }
    part(scene, "FenceRail", "box", "wood", {-4.0f, 0.75f, -4.6f}, {8.0f, 0.08f, 0.05f}, {0.95f, 0.95f, 0.95f});
    part(scene, "FenceRail", "box", "wood", {-4.0f, 0.35f, -4.6f}, {8.0f, 0.08f, 0.05f}, {0.95f, 0.95f, 0.95f});
    part(scene, "Hedge", "box", "leaves", {5.0f, 0.5f, -4.6f}, {6.0f, 1.0f, 0.8f}, glm::vec3(1.0f), 1.2f);

    tree(scene, {-7.0f, 0, 0.5f}, 1.0f);
    tree(scene, {8.5f, 0, 8.0f}, 1.3f);

    part(scene, "LampPost", "cylinder", "metal", {4.5f, 2.0f, -6.2f}, {0.12f, 4.0f, 0.12f}, glm::vec3(0.25f));
    // The globe reaches from 3.9 to 4.3 and so covers the post's top at 4. The light sits on the
    // same object and shines from its centre; its range of 7 reaches the ground up to about 5.7
    // from the post.
    SceneObject& lamp = part(scene, "Lamp", "sphere", "glass", {4.5f, 4.1f, -6.2f}, glm::vec3(0.4f), {1.0f, 0.95f, 0.7f});
    auto& bulb = lamp.addComponent<Light>();
    bulb.kind = "point";
    bulb.color = {1.0f, 0.8f, 0.5f};
    bulb.intensity = 1.5f;
    bulb.range = 7.0f;

    car(scene, {-6.0f, 0.0f, -10.0f});

    for (int i = 0; i < 5; ++i) {
        SceneObject& f = scene.createObject("Footprint");
        // Odd and even prints fall on opposite sides of x = 0, like left and right feet, with z
        // going from -5.4 to -3.2 in steps of 0.55.
        f.transform.setLocalPosition({(i % 2 ? 0.18f : -0.18f), 0.05f, -5.4f + 0.55f * static_cast<float>(i)});
        f.transform.setLocalScale({0.22f, 1.0f, 0.32f});
        auto& s = f.addComponent<SpriteRenderer>();
        s.color = {1.0f, 0.85f, 0.2f};
    }

    SceneObject& cash = scene.createObject("CashParticle");
    cash.transform.setLocalPosition({-1.5f, 1.0f, -4.0f});
    cash.addComponent<ParticleBurst>().groundHeight = 0.02f;

    SceneObject& eye = scene.createObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform.setLocalPosition({-3.5f, 1.7f, -13.5f});
    // The position has to be set before this, as lookAt works from where the object stands.
    eye.transform.lookAt({0.5f, 2.2f, 1.0f});
    eye.addComponent<Camera>();

    SceneObject& map = scene.createObject("MiniMapCamera");
    map.transform.setLocalPosition({0.0f, 40.0f, -4.0f});
    // The camera looks straight down, where an upright up vector would be parallel to the view and
    // leave the roll undefined. Passing +Z fixes it and puts the house's side of the street at the
    // top of the map.
    map.transform.lookAt({0.0f, 0.0f, -4.0f}, {0, 0, 1});
    auto& mapCam = map.addComponent<Camera>();
    mapCam.orthographic = true;
    mapCam.orthographicSize = 14.0f;
    mapCam.targetTexture = "MiniMap";

    testUi(scene);
}

}  // namespace hb
