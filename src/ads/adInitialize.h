#pragma once
#include <string>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// The ads' start-up, placed in every scene the game can start in. Each one resets the time scale; the first of the
/// run creates and loads the first network's ads, initialises the second network and keeps the display awake.
class adInitialize : public Behaviour {
    HB_COMPONENT(adInitialize)
public:
    std::string BannerId;
    std::string BigBannerId;
    std::string InterstitialId;
    std::string prismid;
    std::string lumenRewardedVideo;
    /// True when the app starts; the first start-up object clears it.
    static inline bool initializeOnce = true;

    static void describe(TypeBuilder<adInitialize>& t);
    void onCreate() override;

    // Offered to scene bindings.
    void ShowNextLevel();
    void ShowInterstitial();
    void hideInterstitial();
    void requestLumenRewarded();
    void showPrismAD();
};

}  // namespace hb
