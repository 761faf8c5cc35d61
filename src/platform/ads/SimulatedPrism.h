#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/PrismNetwork.h"

namespace hb {

class AdBook;
class AdScreen;

/// The built-in second network. Once initialised it loads one ad, ready after AdBook's load time and loaded again
/// after every show; its ready answer and the result of its next show can be forced for tests. A show puts a video
/// with a countdown on the AdScreen: closed after the countdown it is Finished, before it Skipped. Results are handed
/// over in advance(), on the game thread. Game thread.
class SimulatedPrism : public PrismNetwork, public std::enable_shared_from_this<SimulatedPrism> {
public:
    /// Puts its videos on `screen` (an engine's) and follows `book`.
    SimulatedPrism(std::shared_ptr<AdScreen> screen, std::shared_ptr<AdBook> book)
        : screen_(std::move(screen)), book_(std::move(book)) {}

    bool isInitialized() override { return initialized_; }
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement = "") override;
    void show(const std::string& placement, ResultHandler onResult) override;
    void advance(float realSeconds) override;

    /// The placement whose video is rewarded; the others are plain videos.
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    /// Forces the ready answer; nothing gives the network's own again.
    void forceReady(std::optional<bool> ready) { forcedReady_ = ready; }
    /// The next show ends with this result (Failed: it never goes on screen).
    void forceNextResult(ShowResult result) { forcedResult_ = result; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

private:
    void requestAd();
    void finish(ResultHandler onResult, ShowResult result);

    std::shared_ptr<AdScreen> screen_;
    std::shared_ptr<AdBook> book_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    bool loaded_ = false;
    std::optional<double> due_;
    double now_ = 0.0;
    int nextCreative_ = 0;
    std::optional<bool> forcedReady_;
    std::optional<ShowResult> forcedResult_;
    struct Result {
        ResultHandler onResult;
        ShowResult result;
    };
    std::vector<Result> results_;
};

}  // namespace hb
