#pragma once
#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace hb {

/// The second ad network: initialised once with a game identifier, then asked whether a placement has an ad ready
/// and told to show one. Its ready test answers at once and its show results arrive in the frame loop. Game thread.
class PrismNetwork {
public:
    using ResultHandler = std::function<void(ShowResult)>;
    virtual ~PrismNetwork() = default;

    virtual bool isInitialized() = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    /// Whether `placement` ("" for the default one) has an ad ready.
    virtual bool isReady(const std::string& placement = "") = 0;
    /// Shows `placement` ("" for the default one); `onResult`, when given, gets how it ended.
    virtual void show(const std::string& placement, ResultHandler onResult) = 0;
    /// One frame of real time: loads come due, finished shows report their results.
    virtual void advance(float realSeconds) { (void)realSeconds; }
};

}  // namespace hb
