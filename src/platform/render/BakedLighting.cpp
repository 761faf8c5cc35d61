#include "platform/render/BakedLighting.h"

#include <chrono>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/lightbake/BakeCache.h"
#include "platform/lightbake/LightBaker.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace hb {
namespace {

/// Components that never move their object: looks, solids, lights, sounds and what the sounds are told of a place.
constexpr std::string_view kStill[] = {"MeshRenderer", "BoxCollider", "MeshCollider", "Light",      "SpriteRenderer", "Atmosphere",
                                       "AudioSource",  "Ambience",    "StepSurface",  "IndoorArea"};

bool still(const SceneObject& o) {
    if (o.tag != "Untagged") return false;
    for (const auto& c : o.components()) {
        bool known = false;
        for (const std::string_view name : kStill) known = known || c->type().name == name;
        if (!known) return false;
    }
    return true;
}

/// A model matrix the same as at the bake, to a hair.
bool samePlace(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
    return true;
}

std::vector<BakeMesh> unitMeshes() {
    std::vector<BakeMesh> meshes;
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k) {
        // Shadows and bounced light need no fine curves.
        const MeshData data = buildMesh(static_cast<MeshKind>(k), MeshDetail::Low);
        BakeMesh& m = meshes.emplace_back();
        for (const MeshVertex& v : data.vertices) m.positions.push_back(v.position);
        m.indices.assign(data.indices.begin(), data.indices.end());
    }
    return meshes;
}

}  // namespace

BakedLighting::BakedLighting(std::filesystem::path folder, BakeSettings settings) : folder_(std::move(folder)), settings_(settings) {}

BakedLighting::~BakedLighting() {
    // The level is gone with it: a bake under way stops within milliseconds and keeps nothing.
    stop();
    if (last_.valid()) last_.wait();
}

bool BakedLighting::staysPut(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (!still(*o)) return false;
    return true;
}

BakeScene BakedLighting::collect(const Scene& scene, const std::vector<glm::vec3>& albedo, std::vector<const MeshRenderer*>& renderers,
                                 std::vector<const MeshRenderer*>* stills) {
    BakeScene out;
    out.meshes = unitMeshes();
    AtmosphereData air;
    bool sunFound = false;
    for (const auto& holder : scene.objects()) {
        const SceneObject& o = *holder;
        if (o.destroyed() || !o.activeInScene()) continue;
        if (const auto* a = o.component<Atmosphere>(); a && a->enabled) air = a->data();
        const bool put = staysPut(o);
        for (const auto& c : o.components()) {
            if (!c->enabled) continue;
            if (const auto* l = dynamic_cast<const Light*>(c.get())) {
                if (l->kind == "point" && put) {
                    out.lamps.push_back({o.transform.position(), std::max(0.01f, l->range), l->color * l->intensity});
                } else if (l->kind != "point" && !sunFound) {
                    sunFound = true;
                    out.sun = true;
                    out.toSun = -glm::normalize(o.transform.forward());
                    // As bright as the shader makes the sun.
                    out.sunColor = l->color * l->intensity * 2.2f;
                }
            }
        }
        const auto* r = o.component<MeshRenderer>();
        if (!r || !r->enabled) continue;
        const bool rests = r->lightAtRest && meshFromName(r->mesh) == MeshKind::Box;
        if (!put && !rests) continue;
        const Material material = materialFromName(r->material);
        if (materialIsTransparent(material)) continue;
        BakeInstance b;
        b.mesh = static_cast<int>(meshFromName(r->mesh));
        b.model = o.transform.worldMatrix();
        const glm::vec3 tint = r->color * r->color;
        const auto layer = static_cast<std::size_t>(material);
        b.albedo = (layer < albedo.size() ? albedo[layer] : glm::vec3(0.5f)) * tint;
        b.glow = std::clamp(r->glow, 0.0f, 1.0f);
        b.charted = meshFromName(r->mesh) == MeshKind::Box;
        // Where it rests is not where it always is: it takes light there but keeps none from the rest.
        b.occludes = r->castShadows && put;
        out.instances.push_back(b);
        if (b.charted) renderers.push_back(r);
        else if (stills) stills->push_back(r);
    }
    out.skyLight = out.sun ? air.skyAmbient : air.skyAmbient * 2.0f;
    out.groundLight = air.groundAmbient;
    return out;
}

void BakedLighting::update(const Scene& scene, const std::vector<glm::vec3>& albedo) {
    // A scene is known by its first drawn object: object ids never come back, and what survives a load (the ads)
    // draws nothing.
    std::uint64_t first = 0;
    for (const auto& o : scene.objects())
        if (!o->destroyed() && o->component<MeshRenderer>()) {
            first = o->id();
            break;
        }
    if (first != firstObject_) {
        firstObject_ = first;
        light_.reset();
        placed_.clear();
        renderers_.clear();
        models_.clear();
        stills_.clear();
        std::vector<const MeshRenderer*> stills;
        auto bakeScene = std::make_shared<const BakeScene>(collect(scene, albedo, renderers_, &stills));
        for (const MeshRenderer* r : renderers_) models_.push_back(r->object().transform.worldMatrix());
        for (const MeshRenderer* r : stills) stills_[r] = r->object().transform.worldMatrix();
        if (renderers_.empty()) {
            stop();
            return;
        }
        const std::uint64_t key = bakeCache::keyOf(*bakeScene, settings_);
        // A retry of the level: the bake under way is of the same light, and is taken up for this scene's things.
        if (baking_ && baking_->key == key) return;
        // The level before is gone: its bake is of no use now.
        stop();
        const std::size_t charts = renderers_.size() * 6;
        if (!folder_.empty()) {
            if (auto cached = bakeCache::read(folder_, key, charts)) {
                bakeSeconds_ = 0.0;
                adopt(std::make_shared<const BakedLight>(std::move(*cached)));
                return;
            }
        }
        start(std::move(bakeScene), key);
        return;
    }
    if (baking_ && baking_->done.wait_for(std::chrono::seconds(0)) == std::future_status::ready) takeUp();
}

void BakedLighting::start(std::shared_ptr<const BakeScene> bakeScene, std::uint64_t key) {
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto work = [bakeScene = std::move(bakeScene), key, stop, before = last_, folder = folder_, settings = settings_]() mutable -> Outcome {
        // One bake at a time: the one before was told to stop and ends within milliseconds, and two bakes of one
        // level never write its file at once. What it held is let go, so a chain of bakes holds only the latest.
        if (before.valid()) before.wait();
        before = {};
        const std::string things = std::to_string(bakeScene->instances.size()) + " things";
        const auto began = std::chrono::steady_clock::now();
        std::optional<BakedLight> light;
        if (!stop->load()) light = bakeLight(*bakeScene, settings, *stop);
        bakeScene.reset();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // Stopped after the last pass too: a stopped bake keeps nothing.
        if (!light || stop->load()) {
            Log::debug("housebreak: stopped the light bake of " + things + " after " + std::to_string(seconds) + " s: its level is gone");
            return {};
        }
        Log::debug("housebreak: baked the light of " + things + " in " + std::to_string(seconds) + " s, a " + std::to_string(light->width) + "x" +
                   std::to_string(light->height) + " lightmap");
        if (!folder.empty() && !bakeCache::write(folder, key, *light))
            Log::warning("housebreak: could not keep the baked light in " + folder.string());
        return {std::make_shared<const BakedLight>(std::move(*light)), seconds};
    };
    baking_ = Bake{key, stop, std::async(std::launch::async, std::move(work)).share()};
    last_ = baking_->done;
}

void BakedLighting::stop() {
    if (!baking_) return;
    // Not waited for: last_ keeps it until the next bake, which waits for it on its own worker.
    baking_->stop->store(true);
    baking_.reset();
}

void BakedLighting::finish() {
    if (last_.valid()) last_.wait();
    if (baking_) takeUp();
}

void BakedLighting::takeUp() {
    const Outcome outcome = baking_->done.get();
    baking_.reset();
    // It was the latest bake, and it has ended: nothing waits for it, and its light is not held twice once the next
    // level's replaces it.
    last_ = {};
    bakeSeconds_ = outcome.seconds;
    adopt(outcome.light);
}

void BakedLighting::adopt(std::shared_ptr<const BakedLight> light) {
    if (!light || light->charts.size() != renderers_.size() * 6) return;
    light_ = std::move(light);
    placed_.clear();
    for (std::size_t i = 0; i < renderers_.size(); ++i) placed_[renderers_[i]] = {static_cast<int>(i * 6), models_[i]};
}

int BakedLighting::chartOf(const MeshRenderer& renderer, const glm::mat4& model) const {
    if (!light_) return -1;
    const auto it = placed_.find(&renderer);
    if (it == placed_.end() || !(renderer.lightAtRest || samePlace(it->second.model, model))) return -1;
    return it->second.chart;
}

bool BakedLighting::stillAt(const MeshRenderer& renderer, const glm::mat4& model) const {
    if (!light_) return false;
    const auto it = stills_.find(&renderer);
    return it != stills_.end() && samePlace(it->second, model);
}

}  // namespace hb
