#pragma once
#include <array>
#include <mutex>

#include "platform/ads/AdTypes.h"

namespace hb {

/// The simulated networks' settings and counts per ad unit: how its loads end, how long they take, and how many
/// loads and shows it has had, one book per engine. Safe from any thread.
class AdBook {
public:
    /// The current engine's.
    static AdBook& get();

    AdFill fill(AdUnit unit) const;
    void setFill(AdUnit unit, AdFill fill);
    /// Real seconds from a request to its ad (or its failure).
    float loadSeconds() const;
    void setLoadSeconds(float seconds);

    void countLoad(AdUnit unit);
    void countShow(AdUnit unit);
    int loads(AdUnit unit) const;
    int shows(AdUnit unit) const;

    /// Every unit fills again after the default load time; counts start from 0.
    void reset();

    static constexpr float kDefaultLoadSeconds = 0.6f;

private:
    struct Unit {
        AdFill fill;
        int loads = 0;
        int shows = 0;
    };
    mutable std::mutex mutex_;
    std::array<Unit, kAdUnitCount> units_{};
    float loadSeconds_ = kDefaultLoadSeconds;
};

}  // namespace hb
