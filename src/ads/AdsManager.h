#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// The long-lived ad service. One object carries it and survives every scene load; a copy that comes with a later
/// scene removes itself. Screens reach it through Instance() and skip their ad step when it yields none.
/// Game thread.
class AdsManager : public Behaviour {
    HB_COMPONENT(AdsManager)
public:
    /// Whether the small banner (top-right) and the big banner (bottom-right) are wanted on screen. The network
    /// layer draws them; nothing here asks whether an ad has loaded.
    bool bannerShown = false;
    bool bigBannerShown = false;

    static void describe(TypeBuilder<AdsManager>& t);

    /// The registered service; else the first active object carrying one, which is then registered and kept through
    /// scene loads; else nullptr. Never creates a service.
    static AdsManager* Instance();

    /// Puts the small banner on screen.
    void showBanner();
    /// Puts the big banner on screen.
    void showBigBanner();
    /// Takes the big banner off screen; a later showBigBanner brings the same view back.
    void hideBigBanner();
    /// Shows the second network's full-screen ad when it has one ready for its default placement; else nothing.
    void ShowPrismADS();

    void onCreate() override;
    void onStart() override;

private:
    static void claim(AdsManager& service);
};

}  // namespace hb
