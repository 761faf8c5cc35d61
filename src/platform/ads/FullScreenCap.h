#pragma once
#include <mutex>

namespace hb {

/// How often the networks let a plain full-screen ad (an interstitial, a video that grants nothing) go on screen,
/// as real networks cap an app: none in the first seconds of play, a gap after each one, and never on two asks in
/// a row. A rewarded video the player asks for is never capped. Safe from any thread (the first network shows a
/// pending interstitial on its own).
class FullScreenCap {
public:
    struct Rules {
        float quietStartSeconds = 120.0f;  // none this long after the game starts
        float gapSeconds = 180.0f;         // none this long after the last one
        bool notTwiceInARow = true;        // an ask right after one that showed is turned down
    };

    static FullScreenCap& get();

    /// The scene's rules; they apply while the cap is on.
    void setRules(const Rules& rules);
    Rules rules() const;
    /// Off: every ask is let through (scenario scripts start so, to see the ads as the game asks for them).
    void setOn(bool on);
    bool on() const;
    /// Real seconds of play.
    void advance(float realSeconds);
    /// Whether an ad asked for now may show. Counts as an ask: a show that was let through must call shown().
    bool allow();
    /// An ad that was let through went on screen.
    void shown();

    /// What it has counted so far: a replay that begins mid-run picks it up again.
    struct Clock {
        double played = 0.0;
        double lastShown = -1.0;
        bool lastAskShown = false;
        bool operator==(const Clock&) const = default;
    };
    Clock clock() const;
    void setClock(const Clock& clock);

    /// A fresh start: off (the host turns it on for a player's run), the default rules, nothing played or shown.
    void reset();

private:
    mutable std::mutex mutex_;
    Rules rules_;
    bool on_ = false;
    double played_ = 0.0;
    double lastShown_ = -1.0;  // play time of the last one, -1 for none yet
    bool lastAskShown_ = false;
};

}  // namespace hb
