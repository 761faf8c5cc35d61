#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hb {

class Scene;

/// One entry of the build list.
struct BuildEntry {
    std::string name;
    std::string file;  // relative to the assets folder
};

/// What the game sees of the current scene.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

/// Fills a new scene from its file. Returns an error text (file, JSON path, what is wrong) or nothing on success.
using SceneBuilder = std::function<std::optional<std::string>(const BuildEntry& entry, Scene& scene)>;

/// The build list and scene loads. A load asked for by a handler happens after the handler, at the end of the frame.
/// The new scene wakes with the time scale its asker left: whatever ran in the frame between (a police catch
/// freezing the clock) does not carry over, and what the new scene's objects set as they wake stays.
class SceneManager {
public:
    void setBuildList(std::vector<BuildEntry> list) { build_ = std::move(list); }
    const std::vector<BuildEntry>& buildList() const { return build_; }
    void setBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    const SceneBuilder& builder() const { return builder_; }

    /// Index in the build list, or -1.
    int indexOf(std::string_view name) const;

    /// Queues a load of the named scene; an unknown name logs an error and the current scene stays.
    void requestLoad(std::string_view name);
    /// Queues a load by build index; an index outside the list logs an error and the current scene stays.
    void requestLoad(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }
    /// Takes the queued load, if any.
    std::optional<int> takePending() { return std::exchange(pending_, std::nullopt); }
    /// The time scale when the queued load was asked for, for the scene it brings.
    float pendingTimeScale() const { return pendingTimeScale_; }

    // The game's calls, on the current engine.
    static void loadScene(std::string_view name);
    static void loadScene(int buildIndex);
    static SceneInfo activeScene();
    /// Whether a load asked for is still to happen; false again once it happened or failed (the scene then stays).
    static bool loadQueued();

private:
    std::vector<BuildEntry> build_;
    SceneBuilder builder_;
    std::optional<int> pending_;
    float pendingTimeScale_ = 1.0f;
};

}  // namespace hb
