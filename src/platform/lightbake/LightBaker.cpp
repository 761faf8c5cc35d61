/*
 * Bakes a level's static light with ray casts: a lightmap atlas for the charted boxes and a grid
 * of light probes. The geometry goes into an Embree tree, then the passes follow one another
 * through the shared atlas arrays: direct light per texel, one gather of bounced and sky light
 * from it, a settling step that merges the two, and finally probes that read the settled light.
 * The order matters, as each pass reads what the one before has finished. Random numbers are
 * seeded from texel or probe indices and parallel work writes to slots of its own, so the thread
 * count does not change the result.
 */
#include "platform/lightbake/LightBaker.h"

#include <embree3/rtcore.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <thread>

#include <glm/gtc/packing.hpp>

#include "platform/lightbake/LightmapLayout.h"

namespace hb {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSunRadius = 0.03f;    // radians: a soft edge of some 3 cm per metre of distance
constexpr float kBulbRadius = 0.06f;   // metres
constexpr float kLift = 0.003f;        // rays start this far off their surface
constexpr float kInsideShare = 0.2f;          // a texel whose rays meet this share of back faces is inside something
constexpr float kMaxProbeColumns = 16384.0f;  // probes across a level's ground

/// The static geometry as Embree sees it, each instance its own triangles in world space.
class Tracer {
public:
    // The scene is kept by reference and the stop flag's address is handed to Embree, so both have
    // to outlive the tracer. The tree is complete when the constructor returns, unless the stop
    // was set meanwhile.
    Tracer(const BakeScene& scene, const std::atomic<bool>& stop) : scene_(scene) {
        // One thread builds the tree: a tree built on several can come out of another shape from run to run, and
        // where two surfaces lie at the same distance a ray then meets the other one, so a bake would not repeat.
        // The rays are cast on the bake's own threads either way.
        device_ = rtcNewDevice("threads=1");
        rtc_ = rtcNewScene(device_);
        rtcSetSceneBuildQuality(rtc_, RTC_BUILD_QUALITY_MEDIUM);
        // A stopped bake gives up its tree part-way too (the tree is then of no use, nor looked at).
        rtcSetSceneProgressMonitorFunction(
            rtc_, [](void* stop, double) { return !static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed); },
            const_cast<std::atomic<bool>*>(&stop));
        for (std::size_t i = 0; i < scene.instances.size(); ++i) {
            const BakeInstance& b = scene.instances[i];
            const BakeMesh& mesh = scene.meshes[static_cast<std::size_t>(b.mesh)];
            // Skipped instances add nothing to world_ or instanceOf_ either. Embree numbers
            // attached geometries from 0 in order, so a geomID indexes both vectors directly; if
            // instances 0 and 2 are attached and 1 is skipped, geomID 1 leads to instance 2.
            if (mesh.indices.empty() || !b.occludes) continue;
            RTCGeometry g = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
            auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), mesh.positions.size()));
            auto* t = static_cast<unsigned*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), mesh.indices.size() / 3));
            // A copy of the world-space corners stays on our side, because trace() works out the
            // face normal from them. The reference is good until the next emplace_back, which may
            // move the outer vector's elements.
            std::vector<glm::vec3>& world = world_.emplace_back();
            for (std::size_t k = 0; k < mesh.positions.size(); ++k) {
                const glm::vec3 p = glm::vec3(b.model * glm::vec4(mesh.positions[k], 1.0f));
                world.push_back(p);
                v[3 * k] = p.x;
                v[3 * k + 1] = p.y;
                v[3 * k + 2] = p.z;
            }
            std::copy(mesh.indices.begin(), mesh.indices.end(), t);
            rtcCommitGeometry(g);
            rtcAttachGeometry(rtc_, g);
            // The scene holds its own reference after the attach, so letting go of ours here does
            // not free the geometry.
            rtcReleaseGeometry(g);
            instanceOf_.push_back(static_cast<int>(i));
        }
        rtcCommitScene(rtc_);
    }
    ~Tracer() {
        rtcReleaseScene(rtc_);
        rtcReleaseDevice(device_);
    }
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;

    // True when something lies between `from` and `far`. Embree reports a hit by setting tfar to
    // minus infinity, hence the sign test. `far` counts in lengths of `dir`, so it is metres for a
    // unit direction.
    bool occluded(const glm::vec3& from, const glm::vec3& dir, float far) const {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRay ray = rayOf(from, dir, far);
        rtcOccluded1(rtc_, &context, &ray);
        return ray.tfar < 0.0f;
    }

    struct Hit {
        int instance = -1;  // -1: the ray left the level
        glm::vec3 point{0.0f}, normal{0.0f};
        bool backFace = false;
    };
    // Finds the nearest surface along a unit `dir`, however far away. The hit ids are set to
    // invalid beforehand because Embree writes them just when it meets something; a miss is
    // recognised by geomID still being invalid and comes back as a Hit with instance -1.
    Hit trace(const glm::vec3& from, const glm::vec3& dir) const {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit rh;
        rh.ray = rayOf(from, dir, std::numeric_limits<float>::infinity());
        rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(rtc_, &context, &rh);
        Hit hit;
        if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return hit;
        const std::vector<glm::vec3>& world = world_[rh.hit.geomID];
        const int instance = instanceOf_[rh.hit.geomID];
        const BakeMesh& mesh = scene_.meshes[static_cast<std::size_t>(scene_.instances[static_cast<std::size_t>(instance)].mesh)];
        const std::uint32_t* tri = &mesh.indices[3 * static_cast<std::size_t>(rh.hit.primID)];
        // The normal follows the triangle's winding, counter-clockwise seen from outside, so it
        // points out of the mesh. A ray that travels along it is therefore leaving a solid, which
        // is what backFace reports.
        glm::vec3 n = glm::cross(world[tri[1]] - world[tri[0]], world[tri[2]] - world[tri[0]]);
        const float len = glm::length(n);
        // A triangle without area has no normal; facing it against the ray avoids a division by
        // zero and makes the hit count as a front face.
        n = len > 0.0f ? n / len : -dir;
        hit.instance = instance;
        hit.point = from + dir * rh.ray.tfar;
        hit.normal = n;
        hit.backFace = glm::dot(n, dir) > 0.0f;
        return hit;
    }

private:
    // Fills in the whole ray, since RTCRay has no initial values. tnear is 0, so nothing here
    // keeps a ray from meeting the surface it starts on; texel rays rely on the kLift offset that
    // eachTexel() adds.
    static RTCRay rayOf(const glm::vec3& from, const glm::vec3& dir, float far) {
        RTCRay r;
        r.org_x = from.x;
        r.org_y = from.y;
        r.org_z = from.z;
        r.tnear = 0.0f;
        r.dir_x = dir.x;
        r.dir_y = dir.y;
        r.dir_z = dir.z;
        r.time = 0.0f;
        r.tfar = far;
        r.mask = 0xffffffffu;
        r.id = 0;
        r.flags = 0;
        return r;
    }

    // Looked into again for each hit, to find the triangle's corner indices, so the scene must not
    // change while rays are cast.
    const BakeScene& scene_;
    RTCDevice device_ = nullptr;
    RTCScene rtc_ = nullptr;
    std::vector<std::vector<glm::vec3>> world_;  // by geometry
    std::vector<int> instanceOf_;                // by geometry
};

/// A small deterministic random source, seeded per texel or probe.
struct Random {
    std::uint32_t state;
    // One generator step is applied to the seed, so even seed 0 starts from a non-zero state.
    explicit Random(std::uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    // Returns a value in [0, 1). The top 24 bits are kept, which a float holds exactly, so the
    // largest result is 16777215/16777216 and rounding cannot make it 1. The stratified cells in
    // gather() depend on that.
    float next() {
        state = state * 747796405u + 2891336453u;
        std::uint32_t w = ((state >> ((state >> 28u) + 4u)) ^ state) * 277803737u;
        w = (w >> 22u) ^ w;
        return static_cast<float>(w >> 8) * (1.0f / 16777216.0f);
    }
};

// Builds two unit vectors at right angles to the unit vector `n` and to each other. The helper
// axis changes to x when `n` is nearly vertical, as the cross product with y would then be close
// to zero and could not be normalised.
void basisOf(const glm::vec3& n, glm::vec3& t, glm::vec3& b) {
    t = glm::normalize(glm::cross(std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), n));
    b = glm::cross(n, t);
}

bool stopped(const std::atomic<bool>& stop) { return stop.load(std::memory_order_relaxed); }

/// Runs `work(i)` for i in [0, count) over the bake's threads, until `stop` is set.
template <class F>
void parallel(int threads, std::size_t count, const std::atomic<bool>& stop, F work) {
    // Threads draw the next index from one counter, so a costly face does not hold up the others'
    // work. The same `work` object is called from several threads at once and must write only to
    // places that belong to its index.
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        for (std::size_t i = next++; i < count && !stopped(stop); i = next++) work(i);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: with threads = 2 one extra thread is made.
    // The joins below finish a pass before the next one reads its results.
    for (int k = 1; k < threads; ++k) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
}

class Bake {
public:
    Bake(const BakeScene& scene, const BakeSettings& settings, const std::atomic<bool>& stop)
        : scene_(scene), settings_(settings), stop_(stop), layout_(LightmapLayout::of(scene, settings)), tracer_(scene, stop) {
        const std::size_t texels = static_cast<std::size_t>(layout_.width) * static_cast<std::size_t>(layout_.height);
        light_.assign(texels, glm::vec3(0.0f));
        sunSeen_.assign(texels, 0.0f);
        inside_.assign(texels, 0);
        // One inverse per instance, charted or not, so that seenAlong() can index by instance
        // number.
        for (const BakeInstance& b : scene.instances) inverse_.push_back(glm::inverse(b.model));
    }

    /// The light, or nothing once stopped (whatever pass it was in).
    std::optional<BakedLight> run() {
        const int threads = std::max(1, settings_.threads);
        // Every pass looks at the stop, so a tree given up part-way is never traced.
        const std::size_t faces = layout_.faces.size();
        // Faces are the unit of work. This relies on charts not sharing texels, since light_ and
        // sunSeen_ are written without locks.
        parallel(threads, faces, stop_, [this](std::size_t f) { eachTexel(layout_.faces[f], [this](const Texel& t) { lightDirectly(t); }); });
        {
            // Every texel's gather reads the direct light of others, so all are gathered before any face settles.
            std::vector<glm::vec3> gathered(light_.size(), glm::vec3(0.0f));
            // light_ is read across faces here and must stay untouched until the whole pass is
            // done; results go to `gathered`, and gather() marks inside_ for its own texel.
            parallel(threads, faces, stop_, [&](std::size_t f) { eachTexel(layout_.faces[f], [&](const Texel& t) { gathered[t.index] = gather(t); }); });
            parallel(threads, faces, stop_, [&](std::size_t f) { settle(layout_.faces[f], gathered); });
        }
        if (stopped(stop_)) return std::nullopt;
        BakedLight out;
        out.width = layout_.width;
        out.height = layout_.height;
        out.texels.assign(light_.size() * 4, 0);
        for (std::size_t i = 0; i < light_.size(); ++i) {
            // The square root spends more of the 8 bits on dark values. Light 1.0 becomes
            // sqrt(1/4) = 0.5 and is stored as 128; anything from kLightRange up is stored as 255.
            const glm::vec3 c = glm::sqrt(glm::clamp(light_[i] / BakedLight::kLightRange, 0.0f, 1.0f));
            for (int k = 0; k < 3; ++k) out.texels[4 * i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
            out.texels[4 * i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(sunSeen_[i], 0.0f, 1.0f) * 255.0f));
        }
        // Follows the layout's face order, so a chart's place in the list is the same number that
        // chartOfInstance plus the face gives.
        for (const FaceChart& f : layout_.faces) out.charts.push_back(layout_.rectOf(f));
        bakeProbes(out, threads);
        // Checked again because a stop during the probe pass leaves part of the grid unset. A stop
        // that arrives after this point no longer discards the bake.
        if (stopped(stop_)) return std::nullopt;
        return out;
    }

private:
    struct Texel {
        // Place in the atlas-sized arrays light_, sunSeen_ and inside_; it also determines the
        // seed.
        std::size_t index;
        glm::vec3 point, normal;
        std::uint32_t seed;
    };

    std::size_t indexOf(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(layout_.width) + static_cast<std::size_t>(x);
    }

    template <class F>
    void eachTexel(const FaceChart& f, F visit) const {
        const BakeInstance& b = scene_.instances[static_cast<std::size_t>(f.instance)];
        // The inverse transpose keeps the normal at right angles to the face when the box is
        // scaled unevenly or sheared; the plain matrix would tilt it.
        const glm::vec3 n = glm::normalize(glm::transpose(glm::inverse(glm::mat3(b.model))) * boxFace::normal(f.face));
        for (int j = 0; j < f.rows && !stopped(stop_); ++j)
            for (int i = 0; i < f.columns; ++i) {
                // Samples sit at texel centres: with 4 columns, s is 0.125, 0.375, 0.625 and
                // 0.875, never on the face's edge where a neighbouring box may touch.
                const float s = (static_cast<float>(i) + 0.5f) / static_cast<float>(f.columns);
                const float t = (static_cast<float>(j) + 0.5f) / static_cast<float>(f.rows);
                const glm::vec3 p = glm::vec3(b.model * glm::vec4(boxFace::point(f.face, s, t), 1.0f));
                const std::size_t index = indexOf(f.x + i, f.y + j);
                // The point is lifted off the face so rays do not meet it at their start. The
                // multiplier is odd, so indices below 2^32 get different seeds after the cut to 32
                // bits.
                visit(Texel{index, p + n * kLift, n, static_cast<std::uint32_t>(index * 2654435761u)});
            }
    }

    // Sets light_ and sunSeen_ for one texel from the sun and the lamps, without bounces. Without
    // a sun, sunSeen_ keeps the zero it was given in the constructor.
    void lightDirectly(const Texel& t) {
        Random random(t.seed);
        glm::vec3 light(0.0f);
        glm::vec3 tangent, bitangent;
        if (scene_.sun) {
            basisOf(scene_.toSun, tangent, bitangent);
            const int rays = std::max(1, settings_.sunRays);
            int seen = 0;
            for (int k = 0; k < rays; ++k) {
                // Stratified over the disc: rings of the sun's radius.
                const float r = kSunRadius * std::sqrt((static_cast<float>(k) + random.next()) / static_cast<float>(rays));
                const float a = 2.0f * kPi * random.next();
                const glm::vec3 dir = glm::normalize(scene_.toSun + (tangent * std::cos(a) + bitangent * std::sin(a)) * r);
                // Directions below the surface's horizon count as unseen, so a grazing sun fades
                // out gradually. Geometry beyond 10000 metres casts no shadow.
                if (glm::dot(dir, t.normal) > 0.0f && !tracer_.occluded(t.point, dir, 1e4f)) ++seen;
            }
            const float share = static_cast<float>(seen) / static_cast<float>(rays);
            sunSeen_[t.index] = share;
            light += scene_.sunColor * (std::max(glm::dot(t.normal, scene_.toSun), 0.0f) * share);
        }
        for (const BakeLamp& lamp : scene_.lamps) {
            const glm::vec3 d = lamp.position - t.point;
            const float distance = glm::length(d);
            // Out of range the fade would be squared back into a positive value, so the lamp has
            // to be dropped here; a lamp right on the texel would divide by zero.
            if (distance >= lamp.range || distance < 1e-4f) continue;
            const float facing = glm::dot(t.normal, d) / distance;
            if (facing <= 0.0f) continue;
            const float fade = 1.0f - distance / lamp.range;
            const int rays = std::max(1, settings_.lampRays);
            int seen = 0;
            for (int k = 0; k < rays; ++k) {
                // The jitter only moves the shadow ray's target, up to 6 cm per axis, which
                // softens the shadow; angle and fade use the lamp's centre.
                const glm::vec3 jitter = glm::vec3(random.next(), random.next(), random.next()) * 2.0f - 1.0f;
                const glm::vec3 to = lamp.position + jitter * kBulbRadius - t.point;
                const float length = glm::length(to);
                // The bulb's own glass is not in the way.
                if (!tracer_.occluded(t.point, to / length, length - kBulbRadius)) ++seen;
            }
            // Fade is squared: a lamp of range 8 at distance 4, straight ahead and fully visible,
            // gives 0.5 * 0.5 = a quarter of its colour, and the light reaches zero smoothly at
            // the range.
            light += lamp.color * (facing * fade * fade * static_cast<float>(seen) / static_cast<float>(rays));
        }
        light_[t.index] = light;
    }

    /// What a ray from a surface sees where it lands: the light off the surface it meets, or the sky's.
    glm::vec3 seenAlong(const Tracer::Hit& hit, const glm::vec3& dir, const std::vector<glm::vec3>& lit) const {
        // No surface was met, so the sign of the direction's height picks the sky's or the
        // ground's constant light.
        if (hit.instance < 0) return dir.y >= 0.0f ? scene_.skyLight : scene_.groundLight;
        const BakeInstance& b = scene_.instances[static_cast<std::size_t>(hit.instance)];
        glm::vec3 light;
        const int chart = layout_.chartOfInstance[static_cast<std::size_t>(hit.instance)];
        if (chart >= 0) {
            glm::vec2 st;
            // The hit is taken back into the box's own space to find its face and the place on it.
            // The six faces of an instance have to follow one another in layout_.faces for chart +
            // face to work.
            const int face = boxFace::locate(glm::vec3(inverse_[static_cast<std::size_t>(hit.instance)] * glm::vec4(hit.point, 1.0f)), st);
            const FaceChart& f = layout_.faces[static_cast<std::size_t>(chart + face)];
            // An st of exactly 1 would give x = columns, one past the chart, so it is held to the
            // last texel.
            const int x = std::min(f.columns - 1, static_cast<int>(st.x * static_cast<float>(f.columns)));
            const int y = std::min(f.rows - 1, static_cast<int>(st.y * static_cast<float>(f.rows)));
            // Both callers pass light_, but at different times: gather() sees direct light alone,
            // while the probes see the settled light with its bounce included.
            light = lit[indexOf(f.x + x, f.y + y)];
        } else {
            // Curved things have no chart: half the sky and the sun on their side.
            light = (scene_.skyLight + scene_.groundLight) * 0.5f + scene_.sunColor * std::max(glm::dot(hit.normal, scene_.toSun), 0.0f) * 0.5f;
        }
        // Glow blends from reflected light to a fixed brightness that ignores the light received.
        // With albedo 0.5, light 1 and glow 0.5 the result is 0.5 * 0.5 + 0.8 * 0.5 = 0.65.
        return glm::mix(b.albedo * light, b.albedo * 1.6f, b.glow);
    }

    // Averages what the texel sees over its hemisphere and marks the texel in inside_ when too
    // many rays meet back faces. The changed seed keeps these rays from repeating the random
    // numbers lightDirectly() drew.
    glm::vec3 gather(const Texel& t) {
        Random random(t.seed ^ 0x9e3779b9u);
        glm::vec3 tangent, bitangent;
        basisOf(t.normal, tangent, bitangent);
        const int rays = std::max(1, settings_.gatherRays);
        // The rays are spread over a grid of cells: 24 rays make 4 columns and (24 + 3) / 4 = 6
        // rows, one ray in each. For counts that do not divide evenly, the last row is partly
        // empty.
        const int columns = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(rays))));
        glm::vec3 sum(0.0f);
        int back = 0;
        for (int k = 0; k < rays; ++k) {
            // Cosine-weighted and stratified, so a plain average is the light falling on the texel (over pi).
            const float u = (static_cast<float>(k % columns) + random.next()) / static_cast<float>(columns);
            const float v = (static_cast<float>(k / columns) + random.next()) / static_cast<float>((rays + columns - 1) / columns);
            const float r = std::sqrt(u), a = 2.0f * kPi * v;
            const glm::vec3 dir = glm::normalize(tangent * (r * std::cos(a)) + bitangent * (r * std::sin(a)) + t.normal * std::sqrt(std::max(0.0f, 1.0f - u)));
            const Tracer::Hit hit = tracer_.trace(t.point, dir);
            if (hit.instance >= 0 && hit.backFace) {
                ++back;
                continue;
            }
            sum += seenAlong(hit, dir, light_);
        }
        // With 24 rays the limit is 4.8, so five back faces mark the texel as inside. Rays that
        // met back faces are left out of the average too, so a few of them do not darken it.
        if (static_cast<float>(back) > kInsideShare * static_cast<float>(rays)) inside_[t.index] = 1;
        return rays > back ? sum / static_cast<float>(rays - back) : glm::vec3(0.0f);
    }

    /// The face's light: direct plus the gathered light smoothed over 3x3 texels, added where the direct light
    /// was (each texel reads only its own, so the faces settle side by side); texels inside other geometry take
    /// their neighbours' light, and the ring round the face repeats its edge.
    void settle(const FaceChart& f, const std::vector<glm::vec3>& gathered) {
        const auto at = [&](int i, int j) { return indexOf(f.x + i, f.y + j); };
        for (int j = 0; j < f.rows; ++j)
            for (int i = 0; i < f.columns; ++i) {
                glm::vec3 sum(0.0f);
                float weight = 0.0f;
                for (int dj = -1; dj <= 1; ++dj)
                    for (int di = -1; di <= 1; ++di) {
                        const int x = i + di, y = j + dj;
                        // Neighbours outside the face are skipped, which keeps light from another
                        // chart out of the average, as are inside texels, whose gathered light is
                        // unreliable.
                        if (x < 0 || y < 0 || x >= f.columns || y >= f.rows || inside_[at(x, y)]) continue;
                        sum += gathered[at(x, y)];
                        weight += 1.0f;
                    }
                light_[at(i, j)] += weight > 0.0f ? sum / weight : glm::vec3(0.0f);
            }
        // Inside texels, outward from their lit neighbours, a few rings deep; the rest keep what they have.
        std::vector<std::uint8_t> filled(static_cast<std::size_t>(f.columns * f.rows));
        for (int j = 0; j < f.rows; ++j)
            for (int i = 0; i < f.columns; ++i) filled[static_cast<std::size_t>(j * f.columns + i)] = inside_[at(i, j)] ? 0 : 1;
        for (int pass = 0; pass < 4; ++pass) {
            // Each pass reads `filled` and marks `next`, so a texel filled now serves as a source
            // from the following pass on. Light thus moves one texel per pass in every direction
            // alike, four at most.
            std::vector<std::uint8_t> next = filled;
            for (int j = 0; j < f.rows; ++j)
                for (int i = 0; i < f.columns; ++i) {
                    if (filled[static_cast<std::size_t>(j * f.columns + i)]) continue;
                    glm::vec3 sum(0.0f), sun(0.0f);
                    float n = 0.0f;
                    for (const glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                        const int x = i + d.x, y = j + d.y;
                        if (x < 0 || y < 0 || x >= f.columns || y >= f.rows || !filled[static_cast<std::size_t>(y * f.columns + x)]) continue;
                        sum += light_[at(x, y)];
                        sun.x += sunSeen_[at(x, y)];
                        n += 1.0f;
                    }
                    if (n == 0.0f) continue;
                    // Replaces the texel's light rather than adding to it: what was computed
                    // inside other geometry is dropped.
                    light_[at(i, j)] = sum / n;
                    sunSeen_[at(i, j)] = sun.x / n;
                    next[static_cast<std::size_t>(j * f.columns + i)] = 1;
                }
            filled.swap(next);
        }
        // Runs one texel beyond the chart on each side. The layout must leave that ring free round
        // every face, or this would overwrite a neighbour's light or leave the atlas. Bilinear
        // sampling at the edge then blends with an equal value.
        for (int j = -1; j <= f.rows; ++j)
            for (int i = -1; i <= f.columns; ++i) {
                if (i >= 0 && j >= 0 && i < f.columns && j < f.rows) continue;
                const std::size_t from = at(std::clamp(i, 0, f.columns - 1), std::clamp(j, 0, f.rows - 1));
                light_[at(i, j)] = light_[from];
                sunSeen_[at(i, j)] = sunSeen_[from];
            }
    }

    // Lays a regular grid over the charted boxes and measures at each point the light from above
    // and from below. light_ must be settled by now, as seenAlong() reads it.
    void bakeProbes(BakedLight& out, int threads) const {
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const BakeInstance& b : scene_.instances)
            if (b.charted)
                for (int corner = 0; corner < 8; ++corner) {
                    // The three bits of `corner` choose the sides of the unit box: 5 is binary
                    // 101, giving (0.5, -0.5, 0.5).
                    const glm::vec3 c(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
                    const glm::vec3 p = glm::vec3(b.model * glm::vec4(c, 1.0f));
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
        // Without a charted instance the bounds are still inverted; the probe count stays zero and
        // the probe lists empty.
        if (lo.x > hi.x) return;
        // People and cars move near the ground: from it to the height of two storeys and a roof.
        lo.y = std::max(lo.y, -0.5f);
        // The lower limit keeps hi.y from falling under lo.y when everything lies below the ground
        // limit, so the grid has at least one layer.
        hi.y = std::clamp(hi.y, lo.y, lo.y + 9.0f);
        glm::vec3 spacing(settings_.probeSpacing, settings_.probeHeightSpacing, settings_.probeSpacing);
        // A wide level gets wider steps rather than a bake of minutes.
        const glm::vec2 flat((hi.x - lo.x) / spacing.x, (hi.z - lo.z) / spacing.z);
        // Only the horizontal steps widen. A level of 512 by 512 metres at 2 metres has 256 * 256
        // = 65536 steps, four times the limit, so spacing grows by sqrt(4) to 4 metres.
        if (flat.x * flat.y > kMaxProbeColumns) spacing *= glm::vec3(std::sqrt(flat.x * flat.y / kMaxProbeColumns), 1.0f, std::sqrt(flat.x * flat.y / kMaxProbeColumns));
        // Rounding up and adding one puts the last probe at or past the far edge: a span of 5
        // metres at 2 metres gives 4 probes, at 0, 2, 4 and 6.
        const glm::ivec3 count = glm::ivec3(glm::ceil((hi - lo) / spacing)) + 1;
        out.probeOrigin = lo;
        out.probeSpacing = spacing;
        out.probeCount = count;
        const std::size_t total = static_cast<std::size_t>(count.x) * static_cast<std::size_t>(count.y) * static_cast<std::size_t>(count.z);
        out.probeUp.assign(total, glm::vec3(0.0f));
        out.probeDown.assign(total, glm::vec3(0.0f));
        std::vector<std::uint8_t> valid(total, 0);
        const int rays = std::max(8, settings_.probeRays);
        parallel(threads, total, stop_, [&](std::size_t i) {
            // Undoes the x, then y, then z numbering that fillProbes() also uses. In a grid of 4 x
            // 3 x 2, number 17 is x 1, y 1, z 1, since 1 + 4 * (1 + 3 * 1) = 17.
            const int x = static_cast<int>(i % static_cast<std::size_t>(count.x));
            const int y = static_cast<int>((i / static_cast<std::size_t>(count.x)) % static_cast<std::size_t>(count.y));
            const int z = static_cast<int>(i / (static_cast<std::size_t>(count.x) * static_cast<std::size_t>(count.y)));
            const glm::vec3 p = lo + glm::vec3(x, y, z) * spacing;
            Random random(static_cast<std::uint32_t>(i) * 2246822519u + 1u);
            const float turn = random.next() * 2.0f * kPi;
            glm::vec3 up(0.0f), down(0.0f);
            int back = 0;
            for (int k = 0; k < rays; ++k) {
                // A spiral over the sphere, turned per probe.
                const float h = 1.0f - 2.0f * (static_cast<float>(k) + 0.5f) / static_cast<float>(rays);
                const float r = std::sqrt(std::max(0.0f, 1.0f - h * h)), a = static_cast<float>(k) * 2.39996323f + turn;
                const glm::vec3 dir(r * std::cos(a), h, r * std::sin(a));
                const Tracer::Hit hit = tracer_.trace(p, dir);
                if (hit.instance >= 0 && hit.backFace) {
                    ++back;
                    continue;
                }
                const glm::vec3 seen = seenAlong(hit, dir, light_);
                up += seen * std::max(dir.y, 0.0f);
                down += seen * std::max(-dir.y, 0.0f);
            }
            // The height factor averages a quarter over the whole sphere, so the 4 restores the
            // scale: surroundings of even light L give L both above and below. The max guards
            // against a probe whose rays all met back faces.
            const float scale = 4.0f / static_cast<float>(std::max(1, rays - back));
            out.probeUp[i] = up * scale;
            out.probeDown[i] = down * scale;
            // With 64 rays the limit is 12.8, so 12 back faces still pass and 13 leave the probe
            // to fillProbes().
            valid[i] = static_cast<float>(back) <= kInsideShare * static_cast<float>(rays) ? 1 : 0;
        });
        fillProbes(out, valid);
        // At the precision the GPU and the cache keep them, so a bake read back is the bake made.
        for (auto* probes : {&out.probeUp, &out.probeDown})
            for (glm::vec3& p : *probes) p = glm::unpackHalf(glm::packHalf(p));
    }

    /// Probes inside walls take their valid neighbours' light, ring by ring; any left over the sky's.
    void fillProbes(BakedLight& out, std::vector<std::uint8_t>& valid) const {
        const glm::ivec3 c = out.probeCount;
        const auto index = [&](int x, int y, int z) {
            return (static_cast<std::size_t>(z) * static_cast<std::size_t>(c.y) + static_cast<std::size_t>(y)) * static_cast<std::size_t>(c.x) + static_cast<std::size_t>(x);
        };
        // Three passes over the six direct neighbours, reading `valid` and marking `next`, so that
        // the result does not depend on the order in which probes are visited.
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<std::uint8_t> next = valid;
            for (int z = 0; z < c.z; ++z)
                for (int y = 0; y < c.y; ++y)
                    for (int x = 0; x < c.x; ++x) {
                        if (valid[index(x, y, z)]) continue;
                        glm::vec3 up(0.0f), down(0.0f);
                        float n = 0.0f;
                        for (const glm::ivec3 d : {glm::ivec3(1, 0, 0), glm::ivec3(-1, 0, 0), glm::ivec3(0, 1, 0), glm::ivec3(0, -1, 0),
                                                   glm::ivec3(0, 0, 1), glm::ivec3(0, 0, -1)}) {
                            const glm::ivec3 q = glm::ivec3(x, y, z) + d;
                            if (glm::any(glm::lessThan(q, glm::ivec3(0))) || glm::any(glm::greaterThanEqual(q, c)) || !valid[index(q.x, q.y, q.z)]) continue;
                            up += out.probeUp[index(q.x, q.y, q.z)];
                            down += out.probeDown[index(q.x, q.y, q.z)];
                            n += 1.0f;
                        }
                        if (n == 0.0f) continue;
                        out.probeUp[index(x, y, z)] = up / n;
                        out.probeDown[index(x, y, z)] = down / n;
                        next[index(x, y, z)] = 1;
                    }
            valid.swap(next);
        }
        for (std::size_t i = 0; i < valid.size(); ++i)
            if (!valid[i]) {
                out.probeUp[i] = scene_.skyLight;
                out.probeDown[i] = scene_.groundLight;
            }
    }

    const BakeScene& scene_;
    const BakeSettings& settings_;
    const std::atomic<bool>& stop_;
    LightmapLayout layout_;
    Tracer tracer_;
    std::vector<glm::mat4> inverse_;
    std::vector<glm::vec3> light_;  // the direct light until the faces settle, all of it after
    std::vector<float> sunSeen_;
    // Bytes rather than vector<bool>, whose packed bits could not be written from several threads
    // at once.
    std::vector<std::uint8_t> inside_;
};

}  // namespace

BakedLight bakeLight(const BakeScene& scene, const BakeSettings& settings) {
    const std::atomic<bool> never{false};
    // The flag is never set, so run() has a value and can be dereferenced without a check.
    return *Bake(scene, settings, never).run();
}

// Blocks until the bake is done or stopped. Another thread may set `stop` at any time, but scene
// and settings are held by reference and must stay unchanged until the return.
std::optional<BakedLight> bakeLight(const BakeScene& scene, const BakeSettings& settings, const std::atomic<bool>& stop) {
    return Bake(scene, settings, stop).run();
}

}  // namespace hb
