#include "tools/RenderTestScene.h"

#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"

namespace hb {
namespace {

SceneObject& part(Scene& scene, const std::string& name, const char* mesh, const char* material, glm::vec3 position, glm::vec3 scale,
                  glm::vec3 color = glm::vec3(1.0f), float uvScale = 1.0f, glm::vec3 euler = glm::vec3(0.0f), SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent);
    o.transform.localPosition = position;
    o.transform.localScale = scale;
    o.transform.setLocalEulerDegrees(euler);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material = material;
    r.color = color;
    r.uvScale = uvScale;
    return o;
}

void house(Scene& scene, glm::vec3 at) {
    SceneObject& root = scene.createObject("House");
    root.transform.localPosition = at;
    const glm::vec3 white(0.95f);
    part(scene, "Walls", "box", "brick", {0, 1.5f, 0}, {8, 3, 6}, glm::vec3(1.0f), 1.0f, {}, &root);
    part(scene, "Plinth", "box", "concrete", {0, 0.15f, 0}, {8.1f, 0.3f, 6.1f}, glm::vec3(0.9f), 1.0f, {}, &root);
    part(scene, "Roof", "wedge", "roof", {0, 4.0f, 0}, {8.8f, 2.0f, 6.8f}, glm::vec3(1.0f), 1.0f, {}, &root);
    part(scene, "Chimney", "box", "brick", {2.4f, 4.6f, 1.0f}, {0.7f, 1.8f, 0.7f}, glm::vec3(0.9f), 1.0f, {}, &root);
    // Front door with frame and step, towards -Z (the street).
    part(scene, "DoorFrame", "box", "paint", {0, 1.1f, -3.02f}, {1.3f, 2.3f, 0.08f}, white, 1.0f, {}, &root);
    part(scene, "main_door", "box", "wood", {0, 1.05f, -3.08f}, {1.0f, 2.1f, 0.06f}, {0.55f, 0.3f, 0.2f}, 1.0f, {}, &root);
    part(scene, "Knob", "sphere", "metal", {0.38f, 1.05f, -3.13f}, glm::vec3(0.08f), {1.0f, 0.85f, 0.4f}, 1.0f, {}, &root);
    part(scene, "Step", "box", "concrete", {0, 0.1f, -3.4f}, {1.8f, 0.2f, 0.7f}, glm::vec3(1.0f), 1.0f, {}, &root);
    for (float wx : {-2.6f, 2.6f}) {
        const float wy = 1.6f;
        part(scene, "WindowFrame", "box", "paint", {wx, wy, -3.03f}, {1.5f, 1.3f, 0.06f}, white, 1.0f, {}, &root);
        part(scene, "WindowPane", "box", "paint", {wx, wy, -3.065f}, {1.3f, 1.1f, 0.01f}, {0.16f, 0.19f, 0.24f}, 1.0f, {}, &root);
        part(scene, "WindowGlass", "box", "glass", {wx, wy, -3.075f}, {1.3f, 1.1f, 0.01f}, glm::vec3(1.0f), 1.0f, {}, &root);
        part(scene, "WindowBar", "box", "paint", {wx, wy, -3.085f}, {0.06f, 1.1f, 0.02f}, white, 1.0f, {}, &root);
        part(scene, "WindowSill", "box", "concrete", {wx, wy - 0.7f, -3.12f}, {1.7f, 0.1f, 0.25f}, glm::vec3(1.0f), 1.0f, {}, &root);
    }
}

void tree(Scene& scene, glm::vec3 at, float size) {
    part(scene, "Trunk", "cylinder", "wood", at + glm::vec3(0, 1.2f * size, 0), {0.35f * size, 2.4f * size, 0.35f * size}, {0.6f, 0.45f, 0.35f});
    part(scene, "Crown", "sphere", "leaves", at + glm::vec3(0, 3.2f * size, 0), glm::vec3(2.6f * size), glm::vec3(1.0f), 0.8f);
    part(scene, "Crown", "sphere", "leaves", at + glm::vec3(0.7f * size, 2.7f * size, 0.4f * size), glm::vec3(1.8f * size), {0.9f, 1.0f, 0.85f}, 0.8f);
    part(scene, "Crown", "sphere", "leaves", at + glm::vec3(-0.6f * size, 2.8f * size, -0.3f * size), glm::vec3(1.7f * size), {1.0f, 1.0f, 0.9f}, 0.8f);
}

void car(Scene& scene, glm::vec3 at) {
    SceneObject& root = scene.createObject("Car");
    root.tag = "Player";
    root.transform.localPosition = at;
    root.transform.setLocalEulerDegrees({0, 90, 0});
    const glm::vec3 red(0.75f, 0.1f, 0.08f);
    part(scene, "Body", "box", "paint", {0, 0.65f, 0}, {1.8f, 0.6f, 4.2f}, red, 1.0f, {}, &root);
    part(scene, "Cabin", "box", "paint", {0, 1.2f, -0.2f}, {1.6f, 0.55f, 2.2f}, red, 1.0f, {}, &root);
    part(scene, "Windscreen", "box", "glass", {0, 1.2f, -0.2f}, {1.64f, 0.45f, 2.0f}, {0.6f, 0.7f, 0.8f}, 1.0f, {}, &root);
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? 0.85f : -0.85f, z = i < 2 ? 1.3f : -1.3f;
        part(scene, "Wheel", "cylinder", "fabric", {x, 0.38f, z}, {0.76f, 0.3f, 0.76f}, glm::vec3(0.12f), 1.0f, {0, 0, 90}, &root);
        part(scene, "Hub", "cylinder", "metal", {x * 1.02f, 0.38f, z}, {0.36f, 0.3f, 0.36f}, glm::vec3(0.9f), 1.0f, {0, 0, 90}, &root);
    }
    part(scene, "HeadlightL", "box", "paint", {-0.6f, 0.72f, 2.11f}, {0.35f, 0.15f, 0.02f}, {1.0f, 1.0f, 0.85f}, 1.0f, {}, &root);
    part(scene, "HeadlightR", "box", "paint", {0.6f, 0.72f, 2.11f}, {0.35f, 0.15f, 0.02f}, {1.0f, 1.0f, 0.85f}, 1.0f, {}, &root);
}

}  // namespace

void buildRenderTestScene(Scene& scene) {
    SceneObject& sun = scene.createObject("Sun");
    sun.transform.setLocalEulerDegrees({48, 35, 0});
    sun.AddComponent<Light>();

    part(scene, "Lawn", "plane", "grass", {0, 0, 10}, {80, 1, 40}, glm::vec3(1.0f), 0.5f);
    part(scene, "Road", "box", "asphalt", {0, -0.02f, -11}, {120, 0.06f, 8}, glm::vec3(1.0f), 0.5f);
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
    SceneObject& lamp = part(scene, "Lamp", "sphere", "glass", {4.5f, 4.1f, -6.2f}, glm::vec3(0.4f), {1.0f, 0.95f, 0.7f});
    auto& bulb = lamp.AddComponent<Light>();
    bulb.kind = "point";
    bulb.color = {1.0f, 0.8f, 0.5f};
    bulb.intensity = 1.5f;
    bulb.range = 7.0f;

    car(scene, {-6.0f, 0.0f, -10.0f});

    for (int i = 0; i < 5; ++i) {
        SceneObject& f = scene.createObject("Footprint");
        f.transform.localPosition = {(i % 2 ? 0.18f : -0.18f), 0.05f, -5.4f + 0.55f * static_cast<float>(i)};
        f.transform.localScale = {0.22f, 1.0f, 0.32f};
        auto& s = f.AddComponent<SpriteRenderer>();
        s.color = {1.0f, 0.85f, 0.2f};
    }

    SceneObject& cash = scene.createObject("CashParticle");
    cash.transform.localPosition = {-1.5f, 1.0f, -4.0f};
    cash.AddComponent<ParticleBurst>().groundHeight = 0.02f;

    SceneObject& eye = scene.createObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform.localPosition = {-3.5f, 1.7f, -13.5f};
    eye.transform.lookAt({0.5f, 2.2f, 1.0f});
    eye.AddComponent<Camera>();

    SceneObject& map = scene.createObject("MiniMapCamera");
    map.transform.localPosition = {0.0f, 40.0f, -4.0f};
    map.transform.lookAt({0.0f, 0.0f, -4.0f}, {0, 0, 1});
    auto& mapCam = map.AddComponent<Camera>();
    mapCam.orthographic = true;
    mapCam.orthographicSize = 14.0f;
    mapCam.targetTexture = "MiniMap";
}

RenderTestUiLayout renderTestUiLayout(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height), u = h / 360.0f;
    RenderTestUiLayout l;
    l.swatch = {w - 70.0f * u, 12.0f * u, 56.0f * u, 28.0f * u};
    l.button = {w * 0.5f - 70.0f * u, h - 70.0f * u, 140.0f * u, 46.0f * u};
    l.slider = {20.0f * u, h - 40.0f * u, 160.0f * u, 14.0f * u};
    l.minimap = {w - 110.0f * u, h - 110.0f * u, 96.0f * u, 96.0f * u};
    return l;
}

UiDrawList renderTestUi(int width, int height) {
    const RenderTestUiLayout l = renderTestUiLayout(width, height);
    const float u = static_cast<float>(height) / 360.0f, w = static_cast<float>(width), h = static_cast<float>(height);
    UiDrawList list;
    auto quad = [&](glm::vec4 rect, glm::vec4 color, const char* sprite) {
        UiDrawItem q;
        q.rect = rect;
        q.color = color;
        q.sprite = sprite;
        list.push_back(q);
    };
    auto text = [&](glm::vec4 rect, const char* s, float px, glm::vec4 color, int align) {
        UiDrawItem t;
        t.kind = UiDrawItem::Kind::Text;
        t.rect = rect;
        t.text = s;
        t.fontPx = px;
        t.color = color;
        t.align = align;
        list.push_back(t);
    };
    quad({10 * u, 8 * u, 230 * u, 40 * u}, {0.05f, 0.07f, 0.1f, 0.55f}, "Panel");
    text({22 * u, 8 * u, 220 * u, 40 * u}, "Housebreak", 28 * u, {1, 1, 1, 1}, 0);
    quad(l.swatch, kSwatchColor, "");
    quad(l.button, kButtonColor, "Button");
    text(l.button, "PLAY", 24 * u, {1, 1, 1, 1}, 1);
    quad(l.slider, {0.1f, 0.1f, 0.12f, 0.7f}, "Button");
    quad({l.slider.x, l.slider.y, l.slider.z * 0.6f, l.slider.w}, {0.3f, 0.85f, 0.35f, 1}, "Button");
    quad({l.slider.x + l.slider.z * 0.6f - 12 * u, l.slider.y - 5 * u, 24 * u, 24 * u}, {1, 1, 1, 1}, "Circle");
    text({l.slider.x, l.slider.y - 26 * u, l.slider.z, 20 * u}, "Timer 0:42", 16 * u, {1, 1, 0.6f, 1}, 0);
    quad({w * 0.5f - 16 * u, h * 0.5f - 16 * u, 32 * u, 32 * u}, {1, 1, 1, 1}, "Hand");
    const char* icons[] = {"Fruit", "Book", "Statue", "Phone", "Lock", "Coin", "Hooter1", "Star"};
    for (int i = 0; i < 8; ++i) quad({(10.0f + 30.0f * static_cast<float>(i)) * u, 54 * u, 26 * u, 26 * u}, {1, 1, 1, 1}, icons[i]);
    UiDrawItem map;
    map.kind = UiDrawItem::Kind::CameraImage;
    map.rect = l.minimap;
    map.texture = "MiniMap";
    map.circleMask = true;
    quad({l.minimap.x - 3 * u, l.minimap.y - 3 * u, l.minimap.z + 6 * u, l.minimap.w + 6 * u}, {1, 1, 1, 0.9f}, "Circle");
    list.push_back(map);
    quad({l.minimap.x + l.minimap.z * 0.5f - 7 * u, l.minimap.y + l.minimap.w * 0.5f - 7 * u, 14 * u, 14 * u}, {1, 0.3f, 0.2f, 1}, "Arrow");
    return list;
}

}  // namespace hb
