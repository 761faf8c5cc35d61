#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace hb {

/// A backend that draws nothing and notes every pass it is asked for, with its draws: what a frame would draw,
/// for tests without a window. Its driver is named as told, and it can always have a world thread.
class RecordingBackend final : public RenderBackend {
public:
    /// One pass as asked for, in order.
    struct Pass {
        enum class Kind { Shadows, View, Window };
        Kind kind = Kind::View;
        std::optional<PictureSlot> target;  // View: the picture drawn; Window: the world's picture shown
        bool orthographic = false;          // View
        std::vector<Draw> draws;            // Shadows, View
        std::map<UiDrawItem::Kind, int> uiItems;  // Window: the UI's items by kind
        std::vector<std::string> cameraImages;    // Window: the UI's camera images that had a picture on show
        std::thread::id thread;
    };

    explicit RecordingBackend(std::string driver = "a recording backend") : driver_(std::move(driver)) {}

    /// Every pass so far (take it while no frame is being drawn).
    std::vector<Pass> passes() const;
    void clear();

private:
    std::string onDriverName() const override { return driver_; }
    bool onPrepareWorldThread(std::string&) override { return true; }
    bool onStartWorld(std::string&) override { return true; }
    void onStopWorld() override {}
    void onUseBakedLight(std::shared_ptr<const BakedLight>) override {}
    void onDrawShadows(const ShadowPlan& plan) override;
    void onDrawView(const ViewPlan& plan, const PictureSlot& into) override;
    void onFinishWorld() override {}
    void onPresent(const ShownFrame& shown, int width, int height) override;
    void add(Pass pass);

    std::string driver_;
    mutable std::mutex mutex_;
    std::vector<Pass> passes_;
};

}  // namespace hb
