#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/lightbake/BakeScene.h"

namespace hb {

class Scene;
class SceneObject;
class MeshRenderer;

/// The baked light of the level on show. A new level's light is read from the cache folder at once, or baked on a
/// worker thread (and kept there) while the level's first seconds are lit the old way. A bake whose level is gone is
/// told to stop and winds down on its own, keeping nothing; the next bake waits on its worker for it, never the game.
/// A retry of the level keeps the bake under way: it bakes the same light. What stays put is what
/// bakes: an object whose every component and every ancestor's is a renderer, collider, light, sound or a sound's
/// marker of the place, with no tag (the game moves and hides what it finds by tag). A box renderer marked
/// `lightAtRest` is charted where it is at the bake and keeps its chart as it moves. Only a drawing renderer calls
/// this: headless runs never bake.
class BakedLighting {
public:
    /// Bakes are kept in `folder` (none kept when it is empty).
    explicit BakedLighting(std::filesystem::path folder, BakeSettings settings = {});
    ~BakedLighting();
    BakedLighting(const BakedLighting&) = delete;
    BakedLighting& operator=(const BakedLighting&) = delete;

    /// Once a frame: a new scene starts its bake (`albedo`: each material's average colour, linear); a finished
    /// bake is taken up. Never waits for a bake.
    void update(const Scene& scene, const std::vector<glm::vec3>& albedo);
    /// Waits until no bake is under way, and takes up the one of the scene on show (tests, benchmarks).
    void finish();
    /// Forgets the light on show, so the next update reads it again: a renderer that uploaded it let go of its
    /// values, and one set up afresh needs them.
    void forget() { firstObject_ = ~std::uint64_t(0); }
    /// The light on show, or nothing while it bakes.
    std::shared_ptr<const BakedLight> light() const { return light_; }
    /// The first of the renderer's six face charts in light(), or -1 when it has none (it moves, or has moved since
    /// the bake, or is not a box). A `lightAtRest` box keeps its chart wherever it is.
    int chartOf(const MeshRenderer& renderer, const glm::mat4& model) const;
    /// True for a renderer with no charts (not a box) that stays put and is where it was at the bake, once the
    /// light is in use: the probes and the bake's lamps light it.
    bool stillAt(const MeshRenderer& renderer, const glm::mat4& model) const;
    /// Seconds the last bake took (0 when it came from the cache).
    double lastBakeSeconds() const { return bakeSeconds_; }

    /// True when the object stays put, as far as the baker can tell (see the class comment).
    static bool staysPut(const SceneObject& object);
    /// The scene's static light and geometry as the baker takes them; `renderers` gets the renderers charted, in
    /// the order of the scene's charted instances; `stills` (if given) the ones that stay put with no charts.
    static BakeScene collect(const Scene& scene, const std::vector<glm::vec3>& albedo, std::vector<const MeshRenderer*>& renderers,
                             std::vector<const MeshRenderer*>* stills = nullptr);

private:
    struct Placed {
        int chart;
        glm::mat4 model;
    };
    /// What a bake on its worker comes to: the light, or nothing when it was stopped.
    struct Outcome {
        std::shared_ptr<const BakedLight> light;
        double seconds = 0.0;
    };
    struct Bake {
        std::uint64_t key = 0;
        std::shared_ptr<std::atomic<bool>> stop;
        std::shared_future<Outcome> done;
    };
    void start(std::shared_ptr<const BakeScene> scene, std::uint64_t key);
    void stop();
    /// The bake of the scene on show has ended: its light (if any) goes on show.
    void takeUp();
    void adopt(std::shared_ptr<const BakedLight> light);

    std::filesystem::path folder_;
    BakeSettings settings_;
    std::uint64_t firstObject_ = ~std::uint64_t(0);
    std::vector<const MeshRenderer*> renderers_;  // of the scene on show, charted, in bake order
    std::vector<glm::mat4> models_;
    std::optional<Bake> baking_;        // of the scene on show
    std::shared_future<Outcome> last_;  // the latest bake started, stopped or not: the next one waits for it to end
    std::shared_ptr<const BakedLight> light_;
    std::unordered_map<const MeshRenderer*, Placed> placed_;
    std::unordered_map<const MeshRenderer*, glm::mat4> stills_;  // of the scene on show, and where they were
    double bakeSeconds_ = 0.0;
};

}  // namespace hb
