/*
 * Cuts a navmesh from the boxes of a scene's static colliders, walks a Detour crowd over it and
 * answers path queries on it. A load collects the agents, builds or reads the mesh, then places
 * each active agent on it. Each late frame brings the agents' settings and destinations to the
 * crowd first, steps the crowd, and writes the resulting positions back to the transforms. An
 * agent is tied to the crowd by `index_`, which is -1 while it has no place there, so it must be
 * cleared before the crowd goes. Path queries and agents share one nearest-point lookup, whose
 * remembered answers are dropped with the mesh.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsDriver.h"

namespace hb {

namespace {
// The crowd's fixed capacity: with 64 agents placed, addAgent returns a negative index and place()
// fails for the next one.
constexpr int kMaxAgents = 64;
// The crowd is initialised for this radius, so paramsOf clamps each agent to it.
constexpr float kMaxAgentRadius = 1.0f;
// Sizes both buffers in findPath: the polygons crossed and the corners of the walk.
constexpr int kMaxPathPolys = 256;
// Long frames (a stall, a test's one-second frame) are walked in slices so corners aren't cut.
constexpr float kMaxSlice = 0.05f;

// How every agent walks its corridor; avoidance is added while another agent is near (avoidOnlyNearOthers).
constexpr unsigned char kWalking =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;

// Detour's objects come from its own allocator, so they must go back through the matching dtFree
// call rather than through delete.
struct FreeMesh { void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); } };
struct FreeQuery { void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); } };
struct FreeCrowd { void operator()(dtCrowd* p) const { dtFreeCrowd(p); } };

glm::vec3 toGlm(const float* v) { return {v[0], v[1], v[2]}; }

/// Something on this object or above it moves: its colliders are no floor or wall to bake.
bool moves(const SceneObject& object) {
    // The parents count too: a collider without an Animator of its own still moves when an
    // ancestor has one.
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<const Animator*>(c.get()) || dynamic_cast<const NavMeshAgent*>(c.get()) ||
                dynamic_cast<const PhysicsDriver*>(c.get()))
                return true;
    return false;
}

dtCrowdAgentParams paramsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = kWalking;
    p.obstacleAvoidanceType = 3;
    p.separationWeight = 2.0f;
    return p;
}
}  // namespace

// Gathers two things in one pass: the solids to bake and the box round all agent positions. The
// focus stays unset when no active object carries an agent.
NavGeometry navGeometryOf(const Scene& scene) {
    NavGeometry geometry;
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInScene()) continue;
        for (const auto& c : o->components()) {
            if (!dynamic_cast<const NavMeshAgent*>(c.get())) continue;
            const glm::vec3 at = o->transform.position();
            // The first agent starts the focus as a single point, and the min and max below widen
            // it. This has to come before the moves() test, which skips every object that has an
            // agent.
            if (!geometry.focus) geometry.focus = NavBox{at, at};
            geometry.focus->min = glm::min(geometry.focus->min, at);
            geometry.focus->max = glm::max(geometry.focus->max, at);
        }
        if (moves(*o)) continue;
        for (const auto& c : o->components()) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider || !collider->enabled || collider->isTrigger() ||
                collider->shape().kind == ColliderShape::Kind::None)
                continue;
            const OrientedBox b = collider->worldBox();
            // addBox gets the centre and three rotated half edges. With half extents (2, 1, 3)
            // turned 90 degrees about y, the first edge (2, 0, 0) becomes (0, 0, -2).
            geometry.addBox(b.center, b.rotation * glm::vec3(b.halfExtents.x, 0.0f, 0.0f),
                            b.rotation * glm::vec3(0.0f, b.halfExtents.y, 0.0f),
                            b.rotation * glm::vec3(0.0f, 0.0f, b.halfExtents.z));
        }
    }
    return geometry;
}

// Keeps Detour's types out of the header. Members are destroyed in reverse order, so the crowd and
// the query go before the mesh they point into; reset() keeps the same order.
struct NavigationSystem::Impl {
    std::unique_ptr<dtNavMesh, FreeMesh> mesh;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd;
    dtQueryFilter filter;

    /// The last few nearest-point answers: a patrol asks for the same destination every frame, and the answer stands
    /// as long as the navmesh does.
    struct Nearest {
        glm::vec3 point{0.0f};
        // A negative reach marks an unused slot, as it equals no reach of zero or more.
        float reach = -1.0f;
        dtPolyRef ref = 0;
        glm::vec3 found{0.0f};
    };
    mutable std::array<Nearest, 4> recent{};
    // The slot to overwrite next. The four are used in a ring, so a fifth different question
    // replaces the oldest answer. Const lookups write here too, hence mutable.
    mutable std::size_t nextRecent = 0;

    void reset() {
        crowd.reset();
        query.reset();
        mesh.reset();
        // The remembered polygon references belong to the old mesh and would mean nothing in a new
        // one.
        recent.fill(Nearest{});
    }
    /// Takes a navmesh tile (a copy, which Detour then owns); false, with nothing loaded, if Detour refuses it.
    bool load(const std::vector<unsigned char>& data) {
        reset();
        auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
        if (!tile) return false;
        std::memcpy(tile, data.data(), data.size());
        mesh.reset(dtAllocNavMesh());
        // DT_TILE_FREE_DATA hands the buffer to the mesh only when init succeeds, so on failure it
        // is still ours and is freed here.
        if (!mesh || dtStatusFailed(mesh->init(tile, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
            dtFree(tile);
            reset();
            return false;
        }
        return true;
    }
    /// Nearest polygon and point within the reach; 0 when none.
    dtPolyRef nearest(const glm::vec3& p, float reach, glm::vec3& out) const {
        // With no polygon found, `out` is the question point itself; callers must test the
        // returned reference, not the point.
        out = p;
        if (!query) return 0;
        // Matches are exact, in point and reach. A remembered miss (reference 0) counts as an
        // answer too, so a point off the mesh is not searched again each frame.
        for (const Nearest& n : recent)
            if (n.reach == reach && n.point == p) {
                if (n.ref) out = n.found;
                return n.ref;
            }
        // These are half sizes of a search box, not a radius: with a reach of 2, a mesh point 1.9
        // m off in both x and z is found though it is about 2.7 m away.
        const float ext[3] = {reach, 2.0f * reach, reach};
        const float c[3] = {p.x, p.y, p.z};
        dtPolyRef ref = 0;
        float n[3];
        // Detour can succeed and still find nothing, leaving the reference at 0; a failed call is
        // folded into the same result.
        if (dtStatusFailed(query->findNearestPoly(c, ext, &filter, &ref, n))) ref = 0;
        if (ref) out = toGlm(n);
        recent[nextRecent] = {p, reach, ref, out};
        nextRecent = (nextRecent + 1) % recent.size();
        return ref;
    }
};

NavigationSystem::NavigationSystem(Engine& engine, NavMeshSettings settings, std::filesystem::path cacheFolder)
    : engine_(engine), settings_(settings), cacheFolder_(std::move(cacheFolder)), impl_(std::make_unique<Impl>()) {}

NavigationSystem::~NavigationSystem() {
    // The agents hold a raw pointer to this system and an index into its crowd, and both would
    // dangle once it is gone.
    for (NavMeshAgent* a : agents_) {
        a->system_ = nullptr;
        a->index_ = -1;
    }
}

NavigationSystem* NavigationSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<NavigationSystem>() : nullptr;
}

// build() makes the crowd last and drops everything if it won't start, so a crowd means the mesh
// and the query are ready too.
bool NavigationSystem::hasNavMesh() const { return impl_->crowd != nullptr; }

int NavigationSystem::polygonCount() const {
    if (!impl_->mesh) return 0;
    const dtNavMesh& m = *impl_->mesh;
    int n = 0;
    // Tile slots can be empty; those have no header and add nothing.
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

bool NavigationSystem::build(Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    // Must come before the reset: each index belongs to the old crowd, and a leftover one would
    // later be used on the new crowd.
    for (NavMeshAgent* a : agents_) unplace(*a);
    impl_->reset();

    const NavGeometry geometry = navGeometryOf(scene);
    // A scene without solids (a menu) simply has no navmesh.
    if (geometry.triangles.empty()) return false;
    // The key is taken from both the geometry and the settings, since either one shapes the mesh.
    const std::uint64_t key = navMeshCache::keyOf(geometry, settings_);
    std::optional<std::vector<unsigned char>> kept;
    if (!cacheFolder_.empty()) kept = navMeshCache::read(cacheFolder_, key);
    // A kept navmesh Detour would not take is built afresh.
    if (!kept || !impl_->load(*kept)) {
        std::string error;
        auto data = buildNavMesh(geometry, settings_, error);
        if (!data) {
            Log::error("Navigation of '" + scene.name() + "': " + error);
            return false;
        }
        if (!impl_->load(*data)) {
            Log::error("Navigation of '" + scene.name() + "': the navmesh would not load");
            return false;
        }
        // Written only once Detour has taken the data, so a mesh that would not load is not kept.
        if (!cacheFolder_.empty()) navMeshCache::write(cacheFolder_, key, *data);
    }
    impl_->query.reset(dtAllocNavMeshQuery());
    impl_->crowd.reset(dtAllocCrowd());
    if (dtStatusFailed(impl_->query->init(impl_->mesh.get(), 2048)) ||
        !impl_->crowd->init(kMaxAgents, kMaxAgentRadius, impl_->mesh.get())) {
        impl_->reset();
        Log::error("Navigation of '" + scene.name() + "': the crowd would not start");
        return false;
    }
    // Reached only on success; a failed build leaves the earlier figure standing.
    buildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Forgetting the scene makes the next lateFrame rescan, so the agent list is fresh even when
    // build() was called outside a load.
    scene_ = nullptr;
    return true;
}

void NavigationSystem::sceneUnloading(Scene&) {
    for (NavMeshAgent* a : agents_) unplace(*a);
    impl_->reset();
}

void NavigationSystem::sceneLoaded(Scene& scene) {
    // The scan comes first because whether any agent exists decides if a navmesh is built at all.
    rescan(scene);
    // Menus have no one to walk: their navmesh would only slow the launch.
    if (agents_.empty()) impl_->reset();
    else build(scene);
    // Places the agents at once, so they stand on the mesh before the first frame moves them.
    for (NavMeshAgent* a : agents_) syncAgent(*a);
}

// Collects disabled and inactive agents as well; syncAgent decides on each call which of them
// belong in the crowd.
void NavigationSystem::rescan(Scene& scene) {
    agents_.clear();
    for (const auto& o : scene.objects())
        for (const auto& c : o->components())
            if (auto* a = dynamic_cast<NavMeshAgent*>(c.get())) {
                a->system_ = this;
                agents_.push_back(a);
            }
    scene_ = &scene;
    generation_ = scene.generation();
}

// Snaps the agent to the mesh and enters it in the crowd. The agent must not hold an index
// already, or its old crowd slot would stay occupied. Returns false, leaving the transform alone,
// when there is no crowd, no mesh near enough or no free slot.
bool NavigationSystem::place(NavMeshAgent& a, const glm::vec3& position) {
    if (!impl_->crowd) return false;
    glm::vec3 p;
    // `baseOffset` is the object's height above the mesh: an object at y = 1 with an offset of 1
    // is looked up at y = 0, and the offset is added again below.
    if (!impl_->nearest(position - glm::vec3(0.0f, a.baseOffset, 0.0f), 2.0f, p)) return false;
    const dtCrowdAgentParams params = paramsOf(a);
    const float at[3] = {p.x, p.y, p.z};
    const int index = impl_->crowd->addAgent(at, &params);
    if (index < 0) return false;
    a.index_ = index;
    a.appliedSpeed_ = a.speed;
    a.appliedAcceleration_ = a.acceleration;
    a.appliedRadius_ = a.radius;
    a.appliedHeight_ = a.height;
    // A new crowd agent has no target, so a known destination is marked dirty for syncAgent to
    // request again.
    a.stoppedApplied_ = false;
    a.destinationDirty_ = a.hasDestination_;
    a.transform().setPosition(p + glm::vec3(0.0f, a.baseOffset, 0.0f));
    // Read back from the transform rather than computed, so syncAgent later compares like with
    // like.
    a.placedAt_ = a.transform().position();
    return true;
}

void NavigationSystem::unplace(NavMeshAgent& a) {
    if (a.index_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(a.index_);
    a.index_ = -1;
}

void NavigationSystem::detach(NavMeshAgent& a) {
    unplace(a);
    a.system_ = nullptr;
    std::erase(agents_, &a);
}

// Brings one agent's component state to the crowd: presence first, then position, then parameters,
// then target. Each step relies on the one before, as the later calls need a valid index.
void NavigationSystem::syncAgent(NavMeshAgent& a) {
    const SceneObject& o = a.object();
    if (!a.enabled || o.destroyed() || !o.activeInScene()) {
        unplace(a);
        return;
    }
    if (a.index_ < 0) {
        if (!impl_->crowd) return;
        if (!place(a, a.transform().position())) {
            // Placing is tried again on every call, but the warning is held back once given, so it
            // doesn't fill the log each frame.
            if (!a.warned_) Log::warning(o.name() + ": NavMeshAgent is not close enough to the navmesh");
            a.warned_ = true;
            return;
        }
    } else if (glm::distance(a.transform().position(), a.placedAt_) > 1e-3f) {
        // Moved by someone else: the agent follows.
        unplace(a);
        // On failure the agent is left without an index, and the next call tries again through the
        // branch above.
        if (!place(a, a.transform().position())) return;
    }
    dtCrowd& crowd = *impl_->crowd;
    // Compares the raw settings, not the clamped ones: a radius of 2 is sent once as 1 and then
    // counts as applied.
    if (a.speed != a.appliedSpeed_ || a.acceleration != a.appliedAcceleration_ || a.radius != a.appliedRadius_ ||
        a.height != a.appliedHeight_) {
        const dtCrowdAgentParams params = paramsOf(a);
        crowd.updateAgentParameters(a.index_, &params);
        a.appliedSpeed_ = a.speed;
        a.appliedAcceleration_ = a.acceleration;
        a.appliedRadius_ = a.radius;
        a.appliedHeight_ = a.height;
    }
    if (a.isStopped) {
        // Only the crowd forgets the target; the agent keeps its destination, and
        // `stoppedApplied_` makes the code below request it again once the stop is lifted.
        if (!a.stoppedApplied_) crowd.resetMoveTarget(a.index_);
        a.stoppedApplied_ = true;
        return;
    }
    if ((a.stoppedApplied_ || a.destinationDirty_) && a.hasDestination_) {
        glm::vec3 p;
        if (const dtPolyRef ref = impl_->nearest(a.destination_, 2.0f, p)) {
            const float at[3] = {p.x, p.y, p.z};
            crowd.requestMoveTarget(a.index_, ref, at);
        }
    }
    a.stoppedApplied_ = false;
    a.destinationDirty_ = false;
}

// Only records the destination; the crowd hears of it in the next syncAgent, so this also works
// for an agent not placed yet. A target too far from the mesh returns false and leaves the earlier
// destination as it was.
bool NavigationSystem::setDestination(NavMeshAgent& a, const glm::vec3& target) {
    glm::vec3 p;
    if (!impl_->nearest(target, 2.0f, p)) return false;
    // The same point again (a patrol asks every frame) while the crowd is on its way there: asking the crowd again
    // would plan the whole path afresh for the same walk.
    const dtCrowdAgent* agent = a.index_ >= 0 && impl_->crowd ? impl_->crowd->getAgent(a.index_) : nullptr;
    // An agent whose target was reset or has failed is not under way, so asking for the same point
    // sets it walking again.
    const bool underWay = agent && (agent->targetState == DT_CROWDAGENT_TARGET_VALID ||
                                    agent->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                                    agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                                    agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
    if (!(a.hasDestination_ && a.destination_ == p && underWay)) a.destinationDirty_ = true;
    a.destination_ = p;
    a.hasDestination_ = true;
    return true;
}

bool NavigationSystem::warp(NavMeshAgent& a, const glm::vec3& position) {
    // If placing fails, the agent stays out of the crowd and its transform is untouched; syncAgent
    // then tries from where it stands.
    unplace(a);
    return place(a, position);
}

float NavigationSystem::remainingDistance(const NavMeshAgent& a) const {
    if (!a.hasDestination_) return 0.0f;
    // Without a place in the crowd there is no corridor to measure, so the straight line has to
    // do.
    if (a.index_ < 0 || !impl_->crowd) return glm::distance(a.transform().position(), a.destination_);
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.index_);
    glm::vec3 at = toGlm(ag->npos);
    float sum = 0.0f;
    bool ended = false;
    // Adds up the legs from the agent through the known corners. With corners after 3 m and 4 m
    // and the destination 5 m beyond the last, the result is 12 m. With no corners yet, it is just
    // the straight line.
    for (int i = 0; i < ag->ncorners; ++i) {
        const glm::vec3 corner = toGlm(&ag->cornerVerts[i * 3]);
        sum += glm::distance(at, corner);
        at = corner;
        ended = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    // Corners only look a few turns ahead; the rest is taken as the straight line.
    if (!ended) sum += glm::distance(at, a.destination_);
    return sum;
}

glm::vec3 NavigationSystem::velocity(const NavMeshAgent& a) const {
    if (a.index_ < 0 || !impl_->crowd) return glm::vec3(0.0f);
    return toGlm(impl_->crowd->getAgent(a.index_)->vel);
}

std::optional<glm::vec3> NavigationSystem::nearestPoint(const glm::vec3& point, float reach) const {
    glm::vec3 p;
    if (!impl_->nearest(point, reach, p)) return std::nullopt;
    return p;
}

std::optional<float> NavigationSystem::pathLength(const glm::vec3& from, const glm::vec3& to) const {
    const std::vector<glm::vec3> corners = findPath(from, to);
    if (corners.empty()) return std::nullopt;
    // Measured between mesh points, so the step from `from` or `to` onto the mesh is not counted.
    // Two equal points give 0, not nothing.
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

std::vector<glm::vec3> NavigationSystem::findPath(const glm::vec3& from, const glm::vec3& to) const {
    glm::vec3 a(0.0f), b(0.0f);
    const dtPolyRef start = impl_->nearest(from, 2.0f, a);
    const dtPolyRef end = impl_->nearest(to, 2.0f, b);
    // Also covers a missing navmesh: nearest() returns 0 without a query, so the query is not
    // touched below.
    if (!start || !end) return {};
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    const float fa[3] = {a.x, a.y, a.z}, fb[3] = {b.x, b.y, b.z};
    // Works in two stages: this finds the chain of polygons to cross, and findStraightPath then
    // pulls a tight line through it and yields its corners.
    const dtStatus status = impl_->query->findPath(start, end, fa, fb, &impl_->filter, path, &count, kMaxPathPolys);
    // A partial path ends somewhere else: that is no way there.
    if (dtStatusFailed(status) || count == 0 || dtStatusDetail(status, DT_PARTIAL_RESULT)) return {};
    float straight[kMaxPathPolys * 3];
    int corners = 0;
    if (dtStatusFailed(impl_->query->findStraightPath(fa, fb, path, count, straight, nullptr, nullptr, &corners,
                                                      kMaxPathPolys)))
        return {};
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i) points.push_back(toGlm(&straight[i * 3]));
    return points;
}

void NavigationSystem::avoidOnlyNearOthers() {
    // Avoidance samples dozens of velocities an agent a step to steer round the agents within its reach; an agent with
    // none there (a level's lone police man) walks its corridor as it is.
    dtCrowd& crowd = *impl_->crowd;
    for (const NavMeshAgent* a : agents_) {
        if (a->index_ < 0) continue;
        const dtCrowdAgent& ag = *crowd.getAgent(a->index_);
        // The reach is the agent's own, so it need not be mutual: 4 m apart, an agent of radius
        // 0.5 (reach 6 m) avoids one of radius 0.25 (reach 3 m), which walks on as it is.
        const float reach = ag.params.collisionQueryRange;
        const bool othersNear = std::any_of(agents_.begin(), agents_.end(), [&](const NavMeshAgent* b) {
            return b != a && b->index_ >= 0 && dtVdistSqr(ag.npos, crowd.getAgent(b->index_)->npos) < reach * reach;
        });
        const unsigned char flags = othersNear ? kWalking | DT_CROWD_OBSTACLE_AVOIDANCE : kWalking;
        if (ag.params.updateFlags == flags) continue;
        // Starts from the crowd's live parameters so that only the flags change.
        dtCrowdAgentParams params = ag.params;
        params.updateFlags = flags;
        crowd.updateAgentParameters(a->index_, &params);
    }
}

// Steps the crowd, then writes the result to the objects. Needs a crowd, which lateFrame makes
// sure of.
void NavigationSystem::moveObjects(float gameDelta) {
    dtCrowd& crowd = *impl_->crowd;
    // A frame of 0.12 s is walked as 0.05, 0.05 and about 0.02. The small threshold drops what
    // float rounding leaves over.
    for (float left = gameDelta; left > 1e-6f;) {
        const float slice = std::min(left, kMaxSlice);
        // Asked again for every slice, since agents can come near each other within one long
        // frame.
        avoidOnlyNearOthers();
        crowd.update(slice, nullptr);
        left -= slice;
    }
    for (NavMeshAgent* a : agents_) {
        if (a->index_ < 0) continue;
        const dtCrowdAgent* ag = crowd.getAgent(a->index_);
        Transform& t = a->transform();
        t.setPosition(toGlm(ag->npos) + glm::vec3(0.0f, a->baseOffset, 0.0f));
        // Without this, syncAgent would take the crowd's own movement for a move from outside and
        // place the agent afresh every frame.
        a->placedAt_ = t.position();
        const glm::vec3 v = toGlm(ag->vel);
        // Turns only above 0.1 m/s over the ground (0.01 is its square); at a near standstill the
        // direction of the velocity says little.
        if (a->updateRotation && v.x * v.x + v.z * v.z > 0.01f) {
            const glm::vec3 f = t.forward();
            const float have = std::atan2(f.x, f.z);
            const float want = std::atan2(v.x, v.z);
            // Takes the short way round: facing 170 degrees and wanting -170, the difference of
            // -340 becomes a turn of 20.
            float turn = std::remainder(want - have, 2.0f * glm::pi<float>());
            // The most it may turn this frame: 120 degrees a second over 0.05 s allows 6 degrees.
            const float most = glm::radians(a->angularSpeed) * gameDelta;
            turn = std::clamp(turn, -most, most);
            // The rotation is rebuilt from the heading alone, so any tilt of the object is
            // dropped.
            t.setRotation(glm::angleAxis(have + turn, glm::vec3(0.0f, 1.0f, 0.0f)));
        }
        if (a->stoppingDistance > 0.0f && a->hasDestination_ && !a->isStopped &&
            remainingDistance(*a) <= a->stoppingDistance) {
            // Close enough: halt here rather than coast past the mark.
            crowd.resetMoveTarget(a->index_);
            dtCrowdAgent* edit = crowd.getEditableAgent(a->index_);
            // Resetting the target leaves the current velocities in place, so the actual, desired
            // and planned ones are all zeroed.
            for (float* v : {edit->vel, edit->dvel, edit->nvel}) v[0] = v[1] = v[2] = 0.0f;
        }
    }
}

void NavigationSystem::lateFrame(float gameDelta) {
    Scene& s = engine_.scene();
    // The generation is compared as well as the address, so a change within the same scene also
    // renews the list.
    if (&s != scene_ || s.generation() != generation_) rescan(s);
    if (!impl_->crowd) return;
    // Runs even when game time stands still, so moved, stopped or disabled agents are still taken
    // up; only the walking needs time to pass.
    for (NavMeshAgent* a : agents_) syncAgent(*a);
    if (gameDelta > 0.0f) moveObjects(gameDelta);
}

}  // namespace hb
