/*
 * Builds a tinted glass figure and car and moves them along a recorded track. spawn makes the
 * objects and shows the first pose; each late frame then adds the frame's time to the ghost's own
 * clock, finds the samples on either side of it and blends their poses. Once the clock is past the
 * last sample, both are hidden.
 */
#include "platform/replay/BestRunGhost.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace hb {
namespace {

const glm::vec3 kTint{0.55f, 0.8f, 1.0f};

SceneObject& part(Scene& scene, std::string name, SceneObject* parent) {
    SceneObject& o = scene.createObject(std::move(name), parent);
    o.tag = std::string(BestRunGhost::kTag);
    return o;
}

void seeThrough(SceneObject& o, std::string mesh) {
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = "glass";
    r.color = kTint;
    r.glow = 0.35f;
    r.castShadows = false;
}

/// The car's look without its workings: every part that draws, where it sits under the car.
void copyShape(Scene& scene, const SceneObject& from, SceneObject& to) {
    // Walks the children, so a renderer on `from` itself is not copied. Local transforms are kept
    // at each depth, which puts nested parts where they sit on the car.
    for (const SceneObject* child : from.children()) {
        SceneObject& copy = part(scene, "Ghost" + child->name(), &to);
        copy.transform.setLocalPosition(child->transform.localPosition());
        copy.transform.setLocalRotation(child->transform.localRotation());
        copy.transform.setLocalScale(child->transform.localScale());
        if (const auto* r = child->component<MeshRenderer>()) seeThrough(copy, r->mesh);
        copyShape(scene, *child, copy);
    }
}

glm::vec3 metres(const TrackPose& p) { return glm::vec3(p.mm) / 1000.0f; }

glm::quat turn(const TrackPose& p) {
    // The track holds x, y, z, w, while glm's constructor takes w first. {0, 0, 0, 16384} comes
    // out as no rotation; four zeros have no length to divide by, so they give no rotation too.
    const glm::vec4 q = glm::vec4(p.rotation) / 16384.0f;
    const glm::quat out(q.w, q.x, q.y, q.z);
    return glm::length(out) > 0.0f ? glm::normalize(out) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

/// Shows `o` at the pose between `a` and `b`, or hides it where the track had none.
void place(SceneObject& o, const std::optional<TrackPose>& a, const std::optional<TrackPose>& b, float f) {
    if (o.activeSelf() != a.has_value()) o.setActive(a.has_value());
    if (!a) return;
    // With no pose at the far end, the object waits at `a` and is hidden when the next sample's
    // time comes.
    const TrackPose& to = b ? *b : *a;
    o.transform.setPosition(glm::mix(metres(*a), metres(to), f));
    o.transform.setRotation(glm::slerp(turn(*a), turn(to), f));
}

}  // namespace

HB_REGISTER(BestRunGhost);

void BestRunGhost::describe(TypeBuilder<BestRunGhost>&) {}

BestRunGhost* BestRunGhost::spawn(Scene& scene, std::vector<TrackSample> track) {
    if (track.empty()) return nullptr;
    SceneObject& root = part(scene, "BestRunGhost", nullptr);
    auto& ghost = root.addComponent<BestRunGhost>();
    // Must be set before show() runs, which reads the track's last sample.
    ghost.track_ = std::move(track);
    // A figure as tall as the walker, standing where he stood (his place is at his feet): a body and a head.
    ghost.figure_ = &part(scene, "GhostFigure", &root);
    SceneObject& body = part(scene, "GhostBody", ghost.figure_);
    body.transform.setLocalPosition({0.0f, 0.75f, 0.0f});
    body.transform.setLocalScale({0.55f, 0.75f, 0.4f});
    seeThrough(body, "capsule");
    SceneObject& head = part(scene, "GhostHead", ghost.figure_);
    head.transform.setLocalPosition({0.0f, 1.62f, 0.0f});
    head.transform.setLocalScale(glm::vec3(0.28f));
    seeThrough(head, "sphere");
    ghost.car_ = &part(scene, "GhostCar", &root);
    // Without a "Car" in the scene, GhostCar stays an object with nothing to draw.
    if (const SceneObject* car = scene.findIncludingInactive("Car")) copyShape(scene, *car, *ghost.car_);
    ghost.show();
    return &ghost;
}

void BestRunGhost::onLateFrame() {
    seconds_ += Time::frameTime;
    show();
}

void BestRunGhost::show() {
    // Both are null until spawn has set them, and the track may still be empty then, so
    // track_.back() must not be reached.
    if (!figure_ || !car_) return;
    const auto ms = static_cast<int>(seconds_ * 1000.0);
    // The run is over once its track is: the ghost goes.
    if (ms > track_.back().timeMs) {
        place(*figure_, std::nullopt, std::nullopt, 0.0f);
        place(*car_, std::nullopt, std::nullopt, 0.0f);
        return;
    }
    // Needs the samples in time order. With samples at 100 and 200 ms and the clock at 150, `next`
    // is the one at 200, `a` the one at 100, and f is 0.5.
    const auto next = std::upper_bound(track_.begin(), track_.end(), ms,
                                       [](int t, const TrackSample& s) { return t < s.timeMs; });
    // Before the first sample both ends are that sample, and exactly on the last one both are the
    // last; f is 0 in either case, which also avoids dividing by zero.
    const TrackSample& a = next == track_.begin() ? *next : *(next - 1);
    const TrackSample& b = next == track_.end() ? a : *next;
    const float f = b.timeMs > a.timeMs ? static_cast<float>(ms - a.timeMs) / static_cast<float>(b.timeMs - a.timeMs) : 0.0f;
    place(*figure_, a.player, b.player, std::clamp(f, 0.0f, 1.0f));
    place(*car_, a.car, b.car, std::clamp(f, 0.0f, 1.0f));
}

}  // namespace hb
