/*
 * Picks the camera the player sees through and converts between world points and the screen.
 * Attach and detach hooks maintain a shared list of cameras, which main() filters and ranks. The
 * conversions combine the view and projection matrices with the aspect of the current Screen size,
 * and sees() builds on worldToScreen().
 */
#include "platform/core/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"

namespace hb {

HB_REGISTER(Camera);

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("depth", &Camera::depth)
        .field("targetTexture", &Camera::targetTexture)
        .field("clearColor", &Camera::clearColor);
}

namespace {
// Every camera that exists, in creation order: asked for several times a frame, so no walk over the whole scene.
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

void Camera::onAttach() { cameras().push_back(this); }

// The list holds raw pointers, so a camera that stayed in it after its end would be read by
// main().
void Camera::onDetach() { std::erase(cameras(), this); }

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    const Scene* current = &e->scene();
    Camera* best = nullptr;
    for (Camera* c : cameras()) {
        const SceneObject& o = c->object();
        // Cameras of a scene still being built are not on screen yet.
        if (&o.scene() != current || o.destroyed() || !o.activeInScene()) continue;
        if (!c->enabled || !c->targetTexture.empty()) continue;
        if (o.tag == "MainCamera") return c;
        // Strictly greater, so a tie keeps the camera attached first: untagged depths 0, 2, 2 give
        // the second.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

glm::mat4 Camera::viewMatrix() const {
    const glm::vec3 eye = transform().position();
    return glm::lookAtRH(eye, eye + transform().forward(), transform().up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic)
        return glm::orthoRH_NO(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                               nearClip, farClip);
    return glm::perspectiveRH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::rayThroughViewport(const glm::vec2& viewport) const {
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    const glm::mat4 inv = glm::inverse(projectionMatrix(aspect) * viewMatrix());
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    // Depths -1 and 1 are the near and far planes in the _NO projections, so the ray starts on the
    // near plane, not at the eye.
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray r;
    r.origin = glm::vec3(nearPoint);
    r.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    return r;
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world) const {
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(aspect) * view;
    // In perspective, w is 0 for a point level with the eye; the floor keeps the division finite.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // View space looks along -z, so the sign is flipped. With a width of 1920, ndc.x 0.5 becomes
    // 0.75 * 1920 = 1440.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::height), -view.z};
}

bool Camera::sees(const glm::vec3& world) const {
    const glm::vec3 s = worldToScreen(world);
    // A point behind a perspective camera can still project inside the screen, so z must be tested
    // too. The clip distances are not.
    return s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x <= static_cast<float>(Screen::width) &&
           s.y <= static_cast<float>(Screen::height);
}

}  // namespace hb
